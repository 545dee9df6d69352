/*
 * Declares a renderer that sorts a frame's submeshes into lists of draw items and draws them
 * through separate passes, keeping its GL objects and programs between frames. The passes take no
 * arguments: they share the view, the light, the item lists and the statistics as members. Init
 * reports whether the programs were built, so Render depends on it having returned true. Mesh
 * buffers and textures come from a GpuCache, and the TextCache is handed a GpuCache to upload its
 * lines through.
 */
#pragma once
// The OpenGL 3.3 core forward renderer (see engine/render/Renderer.h for its frame order).
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/TextCache.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace Engine::Render {
class Light;
class Material;
class MaterialPropertyBlock;
class MeshRenderer;
} // namespace Engine::Render

namespace Engine::Render::Gl {

class GlRenderer final : public IRenderer {
public:
    /// Edge length of the shadow map in texels.
    static constexpr int SHADOW_MAP_SIZE = 1024;

    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    /// Builds the programs and buffers; false when a shader does not build.
    bool Init();
    void Render() override;
    bool IsNull() const override { return false; }
    FrameStats LastFrame() const override { return _stats; }
    Image ReadPixels() override;

private:
    /// One submesh of a renderer with one of its materials.
    struct DrawItem {
        MeshRenderer* Renderer = nullptr;
        const Material* Mat = nullptr;
        // Points at a GpuMesh without owning it. An entry in the GpuCache map keeps its address
        // while other meshes are added, but GpuCache::Collect destroys it once its mesh is gone,
        // so an item must not outlive that call.
        const GpuMesh* Gpu = nullptr;
        int SubMesh = 0;
        int Queue = 0;
        float Distance = 0;
        Matrix4 Model{1};
    };
    /// Vertex of pre-built world-space triangles: position, uv, colour.
    struct SpriteVertex {
        Vector3 Position;
        Vector2 Uv;
        Color Tint;
    };
    struct UiVertex {
        // The fields follow the order of attributes 0, 1 and 2 in the UI vertex shader, which
        // expects pixels here and not world units.
        Vector2 Position;
        Vector2 Uv;
        Color Tint;
    };
    struct LightInfo {
        Vector3 Direction{0, -1, 0};
        Color Radiance{1, 1, 1, 1};
        // At zero the lit shader returns full light before it samples the shadow map.
        float ShadowStrength = 0;
        Matrix4 ViewProjection{1};
    };

    void BeginFrame();
    void CollectDraws();
    void FitShadow(const Light& light);
    void ShadowPass();
    void OpaquePass();
    void DecalPass();
    void BlendedPass();
    void ParticlePass();
    void LinePass();
    void OutlinePass();
    void DebugLinePass();
    void UiPass();

    void SetFrameUniforms(GlProgram& program);
    void ApplySurface(GlProgram& program, const Material& material, const MaterialPropertyBlock& block);
    void DrawItemMesh(GlProgram& program, const DrawItem& item);
    void DrawSprites(const std::vector<SpriteVertex>& vertices, GLuint texture, GLenum mode = GL_TRIANGLES);
    void DrawUi(const std::vector<UiVertex>& vertices, GLuint texture);
    void SetZTest(float code);
    float FloatOf(const Material& m, const MaterialPropertyBlock& b, int id, float fallback) const;
    Color ColorOf(const Material& m, const MaterialPropertyBlock& b, int id, const Color& fallback) const;
    void CountDraw(int triangles);

    // Held by reference, so the window must outlive the renderer.
    Window& _window;
    View _view;
    LightInfo _light;
    FrameStats _stats;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _blended;
    std::vector<DrawItem> _outlines;
    std::vector<DrawItem> _casters;

    GlProgram _lit;
    GlProgram _unlit;
    GlProgram _shadow;
    GlProgram _mask;
    GlProgram _fill;
    GlProgram _sprite;
    GlProgram _ui;
    GpuCache _gpu;
    // Members are destroyed after the destructor body, in reverse order, so this goes before _gpu.
    // Both delete GL objects, so the GL context must still be current at that point.
    std::unique_ptr<TextCache> _text;
    GLuint _shadowFbo = 0;
    GLuint _shadowMap = 0;
    GLuint _spriteVao = 0;
    GLuint _spriteVbo = 0;
    GLuint _uiVao = 0;
    GLuint _uiVbo = 0;
    std::shared_ptr<Material> _defaultMaterial;
    long long _frame = 0;
};

} // namespace Engine::Render::Gl
