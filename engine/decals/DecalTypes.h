#pragma once
// Registers the decal facility's component types with the content loader.

namespace Engine::Decals {

/// "DecalPainter".
void RegisterTypes();

} // namespace Engine::Decals
