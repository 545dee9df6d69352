#pragma once
// Registers the engine's own component and asset types (physics bodies, renderers, cameras, UI
// widgets, particle systems ...) so content can name them. Application::Start calls it first.
namespace Engine {

void RegisterEngineTypes();

} // namespace Engine
