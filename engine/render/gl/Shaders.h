#pragma once
// GLSL sources (3.30 core) of the renderer's built-in programs.

namespace Engine::Render::Gl {

struct ShaderSource {
    const char* Vertex;
    const char* Fragment;
};

/// Lit surfaces (opaque and transparent): Blinn-Phong, ambient, shadow map, dissolve.
ShaderSource LitSource();
/// Flat colour times texture.
ShaderSource UnlitSource();
/// Depth only, for the shadow map.
ShaderSource ShadowSource();
/// The outline's stencil mark (no colour written).
ShaderSource OutlineMaskSource();
/// The outline colour, grown along the smoothed normals by a width in pixels.
ShaderSource OutlineFillSource();
/// Pre-built coloured, textured triangles in world space: particles, decals, line strips, debug lines.
ShaderSource SpriteSource();
/// Screen-space UI quads and text (pixel coordinates, origin top-left).
ShaderSource UiSource();

} // namespace Engine::Render::Gl
