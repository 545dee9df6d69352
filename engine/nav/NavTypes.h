#pragma once
// Registers the navigation components and the settings asset with content, under their class names
// ("NavMeshSurface", "NavMeshAgent", "NavMeshSettings"). Safe to call more than once.
namespace Engine::Nav {

void RegisterTypes();

} // namespace Engine::Nav
