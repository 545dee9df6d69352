#pragma once
// Registers the UI widget and touch-control component types so content templates can name them.
namespace Engine::UI {

/// Registers every UI component type once; later calls do nothing.
void RegisterTypes();

} // namespace Engine::UI
