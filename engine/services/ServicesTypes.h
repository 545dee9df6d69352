#pragma once
// Registers the outside-service component types so content templates can name them.

namespace Engine::Services {

/// Registers every outside-service component type once; later calls do nothing.
void RegisterTypes();

} // namespace Engine::Services
