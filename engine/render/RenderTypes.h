#pragma once
// Registers the render facility's component and asset types with the content loader.

namespace Engine::Render {

/// "MeshRenderer", "LineRenderer", "Decal", "Light", "ParticleRenderer", and the assets "Material" and "Mesh".
void RegisterTypes();

} // namespace Engine::Render
