/*
 * Draws a frame of the scene with OpenGL and shows it in the window. Init builds the programs, the
 * shadow target and the vertex arrays, and has to succeed before the first Render. Render then
 * takes the view and light in BeginFrame, sorts the active mesh renderers into draw lists in
 * CollectDraws, fills the shadow map and runs the colour passes from opaque surfaces to the UI.
 * The passes share GL state, so one that changes blending, culling or depth writes restores it
 * before it returns.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Render::Gl {
namespace {

/// Ids of the property names the built-in shaders read.
struct PropertyIds {
    // Some properties have two accepted names. ApplySurface looks at _BaseColor before _Color,
    // _MainTex before _BaseMap and _Smoothness before _Glossiness.
    int Color = ShaderProperty::PropertyToId("_Color");
    int BaseColor = ShaderProperty::PropertyToId("_BaseColor");
    int MainTex = ShaderProperty::PropertyToId("_MainTex");
    int BaseMap = ShaderProperty::PropertyToId("_BaseMap");
    int TextureScale = ShaderProperty::PropertyToId("_TextureScale");
    int Smoothness = ShaderProperty::PropertyToId("_Smoothness");
    int Glossiness = ShaderProperty::PropertyToId("_Glossiness");
    int Metallic = ShaderProperty::PropertyToId("_Metallic");
    int EmissionColor = ShaderProperty::PropertyToId("_EmissionColor");
    int Dissolve = ShaderProperty::PropertyToId("_DissolveSlider");
    int DissolveEdge = ShaderProperty::PropertyToId("_DissolveEdgeColor");
    int OutlineColor = ShaderProperty::PropertyToId("_OutlineColor");
    int OutlineWidth = ShaderProperty::PropertyToId("_OutlineWidth");
    int ZTest = ShaderProperty::PropertyToId("_ZTest");
    int Additive = ShaderProperty::PropertyToId("_Additive");
};

// The ids are looked up on the first call and kept, so the draw loops compare integers instead of
// hashing names.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// Texture unit of the shadow map. Surface, sprite and UI pictures use unit 0, so the two never
// displace each other within a draw.
constexpr GLint SHADOW_UNIT = 1;
// World units added between the light's eye and the fitted sphere, so that objects outside the
// view but towards the light still cast into it.
constexpr float SHADOW_CASTER_MARGIN = 60.0f;

/// The six planes of a view-projection matrix (each as normal, distance; inside is >= 0).
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm stores columns; after transposing, t[i] is row i of the matrix, which the plane sums
    // below need.
    const glm::mat4 t = glm::transpose(m);
    // A point is inside when -w <= x <= w, and the same for y and z. Row 3 plus row 0 therefore
    // gives the left plane and row 3 minus row 0 the right one. The near plane uses the sum as
    // well, which fits GL's depth range of -1 to 1.
    std::array<Vector4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

// Rejects a box only when it lies wholly behind one plane, so a box near a frustum corner may pass
// without being seen, but a visible one is not lost. With normal (1, 0, 0) and distance 5, a box
// from x = -8 to -6 gives -6 + 5 = -1 and is rejected; one reaching x = -4 gives 1 and stays.
bool BoxVisible(const std::array<Vector4, 6>& planes, const Bounds& box) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The corner furthest along the plane's normal.
        const Vector3 far(n.x >= 0 ? box.Max.x : box.Min.x, n.y >= 0 ? box.Max.y : box.Min.y,
                          n.z >= 0 ? box.Max.z : box.Min.z);
        if (glm::dot(n, far) + p.w < 0) return false;
    }
    return true;
}

GLenum CompareFunction(float code) {
    // The engine's compare-function codes: 0 off, 1 never, 2 less, 3 equal, 4 less or equal,
    // 5 greater, 6 not equal, 7 greater or equal, 8 always.
    switch (static_cast<int>(std::lround(code))) {
    case 1: return GL_NEVER;
    case 2: return GL_LESS;
    case 3: return GL_EQUAL;
    case 5: return GL_GREATER;
    case 6: return GL_NOTEQUAL;
    case 7: return GL_GEQUAL;
    // "Off" maps to a test that always passes, so the depth test itself can stay enabled.
    case 0:
    case 8: return GL_ALWAYS;
    // Covers code 4 and also any unknown code.
    default: return GL_LEQUAL;
    }
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

GlRenderer::GlRenderer(Window& window) : _window(window) {}

// Needs the GL context still current. The zero checks let it run after an Init that stopped
// halfway, and the text cache is released explicitly before the other GL objects.
GlRenderer::~GlRenderer() {
    _text.reset();
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
    if (_spriteVbo) glDeleteBuffers(1, &_spriteVbo);
    if (_spriteVao) glDeleteVertexArrays(1, &_spriteVao);
    if (_uiVbo) glDeleteBuffers(1, &_uiVbo);
    if (_uiVao) glDeleteVertexArrays(1, &_uiVao);
}

bool GlRenderer::Init() {
    // The chain stops at the first program that fails, so later ones are not built and Init
    // reports failure.
    const bool built = _lit.Build("Lit", LitSource()) && _unlit.Build("Unlit", UnlitSource()) &&
                       _shadow.Build("Shadow", ShadowSource()) && _mask.Build("OutlineMask", OutlineMaskSource()) &&
                       _fill.Build("OutlineFill", OutlineFillSource()) && _sprite.Build("Sprite", SpriteSource()) &&
                       _ui.Build("UI", UiSource());
    if (!built) return false;

    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // The map has a single level, and GL's default minifying filter expects mipmaps; without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one: lit when the
    // reference is less or equal. Together with linear filtering this softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // The framebuffer has a depth attachment but no colour, so drawing and reading colour must be
    // turned off for it to count as complete in GL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("The shadow map cannot be drawn into");
        return false;
    }

    // Describes vertices made of a position, two texture coordinates and four colour floats,
    // tightly packed in that order. For sprites the position takes 3 floats, so the coordinates
    // start at float 3 (byte 12) and the colour at float 5 (byte 20); for the UI they start at
    // floats 2 and 4. SpriteVertex and UiVertex must keep this layout.
    auto vertexArray = [](GLuint& vao, GLuint& vbo, int positionSize, GLsizei stride) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, at(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(static_cast<std::size_t>(positionSize)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(static_cast<std::size_t>(positionSize) + 2));
        glBindVertexArray(0);
    };
    vertexArray(_spriteVao, _spriteVbo, 3, sizeof(SpriteVertex));
    vertexArray(_uiVao, _uiVbo, 2, sizeof(UiVertex));

    _text = std::make_unique<TextCache>();
    _defaultMaterial = std::make_shared<Material>(ShaderKind::Lit, "Default");
    // Light grey, used by CollectDraws for renderers that have no materials at all.
    _defaultMaterial->SetColor(Ids().Color, Color{0.8f, 0.8f, 0.8f, 1});
    return true;
}

void GlRenderer::CountDraw(int triangles) {
    ++_stats.DrawCalls;
    _stats.Triangles += triangles;
}

// ---- frame ------------------------------------------------------------------------------------

void GlRenderer::Render() {
    // The view and light must be known before culling, and the caster list before the shadow map
    // is drawn.
    BeginFrame();
    CollectDraws();
    ShadowPass();

    // ShadowPass leaves the viewport at the size of the shadow map, so target and viewport are set
    // again here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _view.Width, _view.Height);
    const Color clear = _view.Background;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the write masks, so depth and stencil writes must be on or old values would
    // survive. Stencil goes back to 0, which OutlinePass relies on.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Opaque surfaces come first because they fill the depth buffer that the following passes test
    // against without hiding each other. The UI comes last and ignores depth.
    OpaquePass();
    DecalPass();
    BlendedPass();
    ParticlePass();
    LinePass();
    OutlinePass();
    DebugLinePass();
    UiPass();

    // Must come before the swap, after which the contents of the back buffer are undefined.
    const std::string shot = Renderer::TakeScreenshotRequest();
    if (!shot.empty()) Renderer::SaveScreenshot(shot);
    _window.Swap();

    DebugDraw::RemoveExpired();
    _text->EndFrame();
    // Runs after the passes, because the draw items hold plain pointers to GPU meshes during the
    // frame. It happens on frames 300, 600 and so on.
    if (++_frame % 300 == 0) _gpu.Collect();
}

void GlRenderer::BeginFrame() {
    _stats = {};
    // A minimised window can report a size of 0; at least one pixel keeps the ratio of width to
    // height finite.
    const int width = std::max(1, _window.DrawableWidth());
    const int height = std::max(1, _window.DrawableHeight());
    Screen::SetSize(width, height);
    UI::UiSystem::SetScreenSize(Vector2(static_cast<float>(width), static_cast<float>(height)));
    _view = View::Main(width, height);

    // Sets a known baseline, whatever the previous frame or other GL code left behind. Front faces
    // wind clockwise here, the opposite of GL's default.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    const Light* light = Light::Main();
    // Clears last frame's shadow fit too. ShadowStrength and the light matrix are filled in only
    // by FitShadow, so a light without shadows, or no light, keeps their defaults.
    _light = {};
    if (light) {
        _light.Direction = Math::Normalize(light->Direction());
        // A light without a usable direction shines straight down.
        if (_light.Direction == Vector3(0)) _light.Direction = Vector3(0, -1, 0);
        const Color c = light->LightColor();
        const float k = light->Intensity();
        // Intensity scales the colour without a clamp: (1, 0.5, 0) at intensity 2 becomes (2, 1,
        // 0).
        _light.Radiance = {c.r * k, c.g * k, c.b * k, 1};
        if (light->Shadows()) FitShadow(*light);
    } else {
        _light.Direction = Math::Normalize(Vector3(0.3f, -1, 0.4f));
        _light.Radiance = {0.9f, 0.9f, 0.9f, 1};
    }
}

void GlRenderer::FitShadow(const Light& light) {
    // A sphere around the part of the view that gets shadows keeps the map's size steady as the camera turns.
    const float reach = std::min(_view.Far, std::max(_view.Near + 1, light.ShadowDistance()));
    const float tanHalf = std::tan(_view.FieldOfView * Math::DEG2RAD * 0.5f);
    const float halfHeight = reach * tanHalf, halfWidth = halfHeight * _view.Aspect();
    // Half the diagonal of a box as deep as the reach and as wide and high as the view at that
    // distance, plus one unit of slack. With a 90 degree field of view, aspect 1 and reach 40,
    // both half sizes are 40, so the radius is 0.5 * sqrt(1600 + 6400 + 6400) + 1 = 61.
    const float radius =
        0.5f * std::sqrt(reach * reach + halfWidth * halfWidth * 4 + halfHeight * halfHeight * 4) + 1.0f;
    Vector3 center = _view.Position + _view.Forward() * (reach * 0.5f);

    const Quaternion lightRotation = Math::LookRotation(_light.Direction);
    const Matrix4 toLight = glm::mat4_cast(glm::inverse(lightRotation));
    // Snap the centre to whole texels so shadow edges do not crawl while the camera moves.
    const float texel = 2 * radius / SHADOW_MAP_SIZE;
    Vector3 local = Vector3(toLight * Vector4(center, 1));
    // Works on the light's own axes. With a texel of 0.05, an x of 3.27 is 65.4 texels and drops
    // to 65, giving 3.25. Depth along z is left alone, because moving along the light does not
    // shift the texel grid.
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = lightRotation * local;

    // The eye sits a radius plus the margin before the centre, so the far end of the sphere is 2 *
    // radius + margin away, exactly the far distance of the projection below. The two must change
    // together.
    const Vector3 eye = center - _light.Direction * (radius + SHADOW_CASTER_MARGIN);
    const Matrix4 view = toLight * glm::translate(Matrix4(1), -eye);
    const Matrix4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + SHADOW_CASTER_MARGIN);
    _light.ViewProjection = projection * view;
    _light.ShadowStrength = Math::Clamp01(light.ShadowStrength());
}

// Fills the opaque, blended, outline and caster lists from scratch. Items hold raw pointers to
// renderers, materials and GPU meshes, so they are meant for this frame only.
void GlRenderer::CollectDraws() {
    _opaque.clear();
    _blended.clear();
    _outlines.clear();
    _casters.clear();
    const auto planes = FrustumPlanes(_view.ViewProjection());
    const auto lightPlanes = FrustumPlanes(_light.ViewProjection);
    const bool shadows = _light.ShadowStrength > 0;

    for (MeshRenderer* r : MeshRenderer::Active()) {
        if (!r->IsActiveAndEnabled()) continue;
        auto mesh = r->SharedMesh();
        if (!mesh || mesh->SubMeshCount() == 0 || mesh->VertexCount() == 0) continue;
        const Bounds bounds = r->WorldBounds();
        const bool visible = BoxVisible(planes, bounds);
        // Tested against the light's volume instead of the camera's, so an object outside the
        // picture can still throw its shadow into it.
        const bool casts = shadows && r->CastShadows() && BoxVisible(lightPlanes, bounds);
        if (!visible && !casts) continue;

        DrawItem base;
        base.Renderer = r;
        base.Gpu = &_gpu.MeshOf(mesh);
        base.Model = r->GetTransform().LocalToWorld();
        // Measured from the centre of the bounds; one distance serves all materials of the
        // renderer.
        base.Distance = Math::Distance(bounds.Center(), _view.Position);

        const auto& materials = r->SharedMaterials();
        const int subMeshes = mesh->SubMeshCount();
        bool opaqueSurface = false;
        const std::size_t count = materials.empty() ? 1 : materials.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Material* m = materials.empty() ? _defaultMaterial.get() : materials[i].get();
            // An empty material slot draws nothing, but the later slots keep their submesh
            // numbers.
            if (!m) continue;
            DrawItem item = base;
            item.Mat = m;
            // Materials beyond the last submesh draw that submesh again. A mesh with one submesh
            // and three materials, say a surface, a mask and a fill, uses submesh 0 for all three.
            // With fewer materials than submeshes, the remaining submeshes get no item.
            item.SubMesh = std::min(static_cast<int>(i), subMeshes - 1);
            item.Queue = m->GetRenderQueue();
            const ShaderKind shader = m->Shader();
            if (shader == ShaderKind::OutlineMask || shader == ShaderKind::OutlineFill) {
                if (visible) _outlines.push_back(item);
            } else if (m->IsTransparent()) {
                if (visible) _blended.push_back(item);
            } else {
                opaqueSurface = true;
                if (visible) _opaque.push_back(item);
            }
        }
        // One entry per renderer, however many materials it has, since ShadowPass draws the whole
        // index buffer at once. Renderers with only transparent or outline materials cast nothing.
        if (casts && opaqueSurface) _casters.push_back(base);
        if (visible) ++_stats.Renderers;
    }

    // Within a queue, items are grouped by program, material and mesh to save state changes. Depth
    // testing sorts out what covers what, so distance plays no part, and the pointer comparisons
    // merely bring equal ones together.
    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.Mat->Shader() != b.Mat->Shader()) return a.Mat->Shader() < b.Mat->Shader();
        if (a.Mat != b.Mat) return a.Mat < b.Mat;
        return a.Gpu < b.Gpu;
    });
    auto backToFront = [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        return a.Distance > b.Distance;
    };
    std::stable_sort(_blended.begin(), _blended.end(), backToFront);
    // Materials of one renderer have equal distances. With equal queues, the stable sort keeps
    // their slot order, so a mask listed before its fill is still drawn before it.
    std::stable_sort(_outlines.begin(), _outlines.end(), backToFront);
}

// ---- uniforms ----------------------------------------------------------------------------------

float GlRenderer::FloatOf(const Material& m, const MaterialPropertyBlock& b, int id, float fallback) const {
    // The renderer's property block wins over the material, which wins over the fallback; ColorOf
    // follows the same order.
    if (auto v = b.GetFloat(id)) return *v;
    return m.GetFloat(id, fallback);
}

Color GlRenderer::ColorOf(const Material& m, const MaterialPropertyBlock& b, int id, const Color& fallback) const {
    if (auto v = b.GetColor(id)) return *v;
    return m.GetColor(id, fallback);
}

void GlRenderer::SetFrameUniforms(GlProgram& p) {
    // Uniform values belong to a program and glUniform writes to the current one, so each program
    // needs its own call. Names the program does not use give location -1, which GL ignores; that
    // lets one function serve all the scene programs. The program stays in use afterwards.
    p.Use();
    p.Set("uViewProjection", _view.ViewProjection());
    p.Set("uLightViewProjection", _light.ViewProjection);
    p.Set("uLightDirection", _light.Direction);
    p.SetRgb("uLightColor", _light.Radiance);
    p.SetRgb("uAmbient", RenderSettings::AmbientColor());
    p.Set("uCameraPosition", _view.Position);
    p.Set("uShadowTexel", 1.0f / SHADOW_MAP_SIZE);
    p.Set("uMainTex", 0);
    p.Set("uShadowMap", SHADOW_UNIT);
    p.Set("uViewportSize", Vector2(static_cast<float>(_view.Width), static_cast<float>(_view.Height)));
}

// Expects p to be the program in use. Numbers and colours can be overridden by the block, while
// the texture names come from the material alone.
void GlRenderer::ApplySurface(GlProgram& p, const Material& m, const MaterialPropertyBlock& b) {
    const auto& ids = Ids();
    // The inner lookup is the fallback of the outer one, so _Color counts only when neither block
    // nor material holds _BaseColor.
    const Color base = ColorOf(m, b, ids.BaseColor, ColorOf(m, b, ids.Color, Color{}));
    p.Set("uColor", base);
    std::string texture = m.GetTexture(ids.MainTex);
    if (texture.empty()) texture = m.GetTexture(ids.BaseMap);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gpu.TextureOf(texture));
    p.Set("uTextureScale", FloatOf(m, b, ids.TextureScale, 1));
    p.Set("uSmoothness", Math::Clamp01(FloatOf(m, b, ids.Smoothness, FloatOf(m, b, ids.Glossiness, 0.2f))));
    p.Set("uMetallic", Math::Clamp01(FloatOf(m, b, ids.Metallic, 0)));
    p.SetRgb("uEmission", ColorOf(m, b, ids.EmissionColor, Color{0, 0, 0, 1}));
    p.Set("uDissolve", FloatOf(m, b, ids.Dissolve, 0));
    p.SetRgb("uDissolveEdge", ColorOf(m, b, ids.DissolveEdge, Color{1, 0.45f, 0.1f, 1}));
}

// Expects p in use with its frame and surface uniforms set. It may leave the winding reversed, so
// passes that call it set it back to clockwise at their end.
void GlRenderer::DrawItemMesh(GlProgram& p, const DrawItem& item) {
    const Matrix4& model = item.Model;
    p.Set("uModel", model);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a model stretched by
    // 2 along x needs its normals scaled by 0.5 there.
    p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    // A mirroring transform turns the winding around.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(item.Gpu->Vao);
    const auto& range = item.Gpu->SubMeshes[static_cast<std::size_t>(item.SubMesh)];
    // The range offset counts indices, but GL wants bytes: offset 36 becomes 144.
    glDrawElements(GL_TRIANGLES, range.Count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.Offset) * sizeof(std::uint32_t)));
    CountDraw(range.Count / 3);
}

void GlRenderer::SetZTest(float code) {
    const GLenum f = CompareFunction(code);
    glDepthFunc(f);
}

// ---- passes ------------------------------------------------------------------------------------

void GlRenderer::ShadowPass() {
    // When there are no shadows the map is left as it was; the lit program then receives a
    // strength of 0 or less.
    if (_light.ShadowStrength <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides are drawn, so open meshes cast from either side and mirrored models need no
    // change of winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so surfaces do not shadow themselves
    // in stripes.
    glPolygonOffset(1.5f, 3.0f);
    _shadow.Use();
    _shadow.Set("uLightViewProjection", _light.ViewProjection);
    for (const DrawItem& item : _casters) {
        _shadow.Set("uModel", item.Model);
        glBindVertexArray(item.Gpu->Vao);
        glDrawElements(GL_TRIANGLES, item.Gpu->IndexCount, GL_UNSIGNED_INT, nullptr);
        CountDraw(item.Gpu->IndexCount / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::OpaquePass() {
    // The map is bound here, after ShadowPass has finished drawing into it. BlendedPass samples
    // the same unit without binding it itself.
    glActiveTexture(GL_TEXTURE0 + SHADOW_UNIT);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    SetFrameUniforms(_lit);
    SetFrameUniforms(_unlit);
    GlProgram* current = nullptr;
    const Material* applied = nullptr;
    const MaterialPropertyBlock* appliedBlock = nullptr;
    for (const DrawItem& item : _opaque) {
        GlProgram* p = item.Mat->Shader() == ShaderKind::Unlit ? &_unlit : &_lit;
        if (p != current) {
            p->Use();
            current = p;
            // The new program has its own uniforms, so the material has to be sent again even if
            // it is the same one.
            applied = nullptr;
        }
        const MaterialPropertyBlock& block = item.Renderer->PropertyBlock();
        // Renderers without overrides that share a material share its uniforms too.
        if (applied != item.Mat || !block.IsEmpty() || (appliedBlock && !appliedBlock->IsEmpty())) {
            ApplySurface(*p, *item.Mat, block);
            applied = item.Mat;
            appliedBlock = &block;
        }
        // Set for every lit item, because receiving shadows is a choice of the renderer and not of
        // the material.
        if (p == &_lit) p->Set("uShadowStrength", item.Renderer->ReceiveShadows() ? _light.ShadowStrength : 0.0f);
        DrawItemMesh(*p, item);
    }
    glFrontFace(GL_CW);
}

void GlRenderer::DecalPass() {
    const auto& decals = Decal::Active();
    if (decals.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Decals test depth but do not write it, so overlapping ones blend instead of hiding each
    // other.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls decals towards the camera in depth, so they do not flicker against the surface they
    // lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_CULL_FACE);
    SetFrameUniforms(_sprite);
    // Decals of one picture are drawn together.
    std::vector<const Decal*> sorted(decals.begin(), decals.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Decal* a, const Decal* b) { return a->Texture() < b->Texture(); });
    std::vector<SpriteVertex> vertices;
    std::string texture;
    auto flush = [&] {
        if (!vertices.empty()) DrawSprites(vertices, _gpu.TextureOf(texture));
        vertices.clear();
    };
    const Color ambient = RenderSettings::AmbientColor();
    for (const Decal* d : sorted) {
        if (!d->IsActiveAndEnabled()) continue;
        if (d->Texture() != texture) {
            flush();
            texture = d->Texture();
        }
        // Lit once per decal: ambient plus the light's direct share on the surface.
        const float direct = std::max(0.0f, glm::dot(Math::Normalize(d->Normal()), -_light.Direction));
        const Color t = d->Tint();
        const Color lit{t.r * (ambient.r + _light.Radiance.r * direct), t.g * (ambient.g + _light.Radiance.g * direct),
                        t.b * (ambient.b + _light.Radiance.b * direct), t.a};
        const auto c = d->Corners();
        const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back({c[static_cast<std::size_t>(k)], uv[k], lit});
    }
    // The loop flushes only when the texture changes, so the last group is still waiting here.
    flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::BlendedPass() {
    if (_blended.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces stay hidden behind opaque ones but do not block each other; the far-to-near
    // order from CollectDraws makes the blending come out right.
    glDepthMask(GL_FALSE);
    SetFrameUniforms(_lit);
    SetFrameUniforms(_unlit);
    for (const DrawItem& item : _blended) {
        GlProgram& p = item.Mat->Shader() == ShaderKind::Unlit ? _unlit : _lit;
        p.Use();
        // Sent for each item, unlike in OpaquePass, since sorting by distance leaves neighbours
        // with little in common.
        ApplySurface(p, *item.Mat, item.Renderer->PropertyBlock());
        if (&p == &_lit) p.Set("uShadowStrength", item.Renderer->ReceiveShadows() ? _light.ShadowStrength : 0.0f);
        DrawItemMesh(p, item);
    }
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::ParticlePass() {
    const auto& systems = Particles::ParticleSystem::AllActive();
    if (systems.empty()) return;
    struct Batch {
        const Particles::ParticleSystem* System;
        float Distance;
    };
    std::vector<Batch> order;
    for (const auto* s : systems)
        if (s->ParticleCount() > 0) order.push_back({s, Math::Distance(s->GetTransform().Position(), _view.Position)});
    if (order.empty()) return;
    // Systems are ordered far to near by their own position; the particles inside one system keep
    // their stored order.
    std::sort(order.begin(), order.end(), [](const Batch& a, const Batch& b) { return a.Distance > b.Distance; });

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetFrameUniforms(_sprite);
    // The camera's own axes, so each particle quad lies parallel to the screen.
    const Vector3 right = _view.Rotation * Math::Right;
    const Vector3 up = _view.Rotation * Math::Up;
    const auto& ids = Ids();
    std::vector<SpriteVertex> vertices;
    for (const Batch& batch : order) {
        const auto* system = batch.System;
        const ParticleRenderer* look = system->GetComponent<ParticleRenderer>();
        const Material* m = look && look->SharedMaterial() ? look->SharedMaterial().get() : nullptr;
        // Used with the default tint when the system has no renderer component or no material, and
        // also when the material names no texture.
        std::string texture = "Generated/Soft";
        Color tint;
        bool additive = false;
        if (m) {
            if (auto t = m->GetTexture(ids.MainTex); !t.empty()) texture = t;
            tint = m->GetColor(ids.Color, tint);
            additive = m->GetFloat(ids.Additive, 0) > 0.5f;
        }
        // Additive particles brighten what is behind them, the others cover it by their alpha. The
        // blend mode can change per system, so each is drawn on its own.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        vertices.clear();
        for (const auto& particle : system->Particles()) {
            const Vector3 center = system->WorldPosition(particle);
            const float half = system->WorldSize(particle) * 0.5f;
            const Color c = Multiply(particle.CurrentColor, tint);
            const Vector3 r = right * half, u = up * half;
            const SpriteVertex corners[4] = {{center - r - u, {0, 0}, c},
                                             {center - r + u, {0, 1}, c},
                                             {center + r + u, {1, 1}, c},
                                             {center + r - u, {1, 0}, c}};
            for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[k]);
        }
        DrawSprites(vertices, _gpu.TextureOf(texture));
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::LinePass() {
    const auto& lines = LineRenderer::Active();
    if (lines.empty()) return;
    std::vector<SpriteVertex> vertices;
    for (const LineRenderer* line : lines) {
        if (!line->IsActiveAndEnabled()) continue;
        auto points = line->WorldPositions();
        // Closing the loop repeats the first point at the end; with two points this would only
        // retrace the same segment.
        if (line->Loop() && points.size() > 2) points.push_back(points.front());
        if (points.size() < 2) continue;
        float total = 0;
        for (std::size_t i = 1; i < points.size(); ++i) total += Math::Distance(points[i - 1], points[i]);
        float along = 0;
        const Color c0 = line->StartColor(), c1 = line->EndColor();
        auto colourAt = [&](float t) {
            return Color{c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
                         c0.a + (c1.a - c0.a) * t};
        };
        auto widthAt = [&](float t) { return line->StartWidth() + (line->EndWidth() - line->StartWidth()) * t; };
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector3 a = points[i - 1], b = points[i];
            const float length = Math::Distance(a, b);
            // Colour and width follow the distance covered, not the number of points. Segments of
            // length 1 and 3 run from 0 to 0.25 and from 0.25 to 1, so a width going from 0.2 to 1
            // is 0.4 at the middle point.
            const float ta = total > 0 ? along / total : 0;
            along += length;
            const float tb = total > 0 ? along / total : 1;
            // A ribbon across the segment, turned to face the camera.
            const Vector3 side = Math::Normalize(glm::cross(b - a, _view.Position - (a + b) * 0.5f));
            // The cross product vanishes for a segment without length or one pointing straight at
            // the camera, where no ribbon can be built. The distance was already added above, so
            // later segments keep their place.
            if (side == Vector3(0)) continue;
            const Vector3 sa = side * (widthAt(ta) * 0.5f), sb = side * (widthAt(tb) * 0.5f);
            const Color ca = colourAt(ta), cb = colourAt(tb);
            const SpriteVertex q[4] = {
                {a - sa, {0, 0}, ca}, {a + sa, {0, 1}, ca}, {b + sb, {1, 1}, cb}, {b - sb, {1, 0}, cb}};
            for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back(q[k]);
        }
    }
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetFrameUniforms(_sprite);
    DrawSprites(vertices, _gpu.White());
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::OutlinePass() {
    if (_outlines.empty()) return;
    const auto& ids = Ids();
    // Masks write 1 into the stencil buffer and fills draw only where it is not 1. Marks last for
    // the whole pass, so a fill also stays out of other objects marked before it.
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glStencilMask(0xFF);
    SetFrameUniforms(_mask);
    SetFrameUniforms(_fill);
    for (const DrawItem& item : _outlines) {
        const MaterialPropertyBlock& block = item.Renderer->PropertyBlock();
        // Without a _ZTest value, code 4 (less or equal) applies. Code 8 marks or colours the
        // object even behind walls.
        SetZTest(FloatOf(*item.Mat, block, ids.ZTest, 4));
        if (item.Mat->Shader() == ShaderKind::OutlineMask) {
            // Marks where the object is; no colour.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            // Marks only the pixels that pass the depth test.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            _mask.Use();
            DrawItemMesh(_mask, item);
        } else {
            // Colours the grown hull only outside the marks.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_CULL_FACE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            _fill.Use();
            _fill.Set("uOutlineColor", ColorOf(*item.Mat, block, ids.OutlineColor, Color{}));
            _fill.Set("uOutlineWidth", FloatOf(*item.Mat, block, ids.OutlineWidth, 2));
            DrawItemMesh(_fill, item);
        }
    }
    // The mask branch may have run last with colour writes off, which would make the debug lines
    // and the UI invisible.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

// Drawn with the depth test still on, so debug lines are hidden by nearer opaque surfaces.
void GlRenderer::DebugLinePass() {
    const auto lines = DebugDraw::Lines();
    if (lines.empty()) return;
    std::vector<SpriteVertex> vertices;
    vertices.reserve(lines.size() * 2);
    for (const DebugLine& l : lines) {
        vertices.push_back({l.From, {0, 0}, l.LineColor});
        vertices.push_back({l.To, {1, 0}, l.LineColor});
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetFrameUniforms(_sprite);
    DrawSprites(vertices, _gpu.White(), GL_LINES);
    glDisable(GL_BLEND);
}

// Uploads and draws one batch. The caller sets blending and must have run SetFrameUniforms on the
// sprite program first.
void GlRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, GLuint texture, GLenum mode) {
    if (vertices.empty()) return;
    _sprite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_spriteVao);
    // A vertex array does not remember this binding, so the upload needs it even with the array
    // bound.
    glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    // Lines count as a draw call with no triangles.
    CountDraw(mode == GL_TRIANGLES ? static_cast<int>(vertices.size() / 3) : 0);
    glBindVertexArray(0);
}

// ---- UI ----------------------------------------------------------------------------------------

void GlRenderer::DrawUi(const std::vector<UiVertex>& vertices, GLuint texture) {
    // Relies on UiPass having put the UI program in use and set blending and the scissor box.
    if (vertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    CountDraw(static_cast<int>(vertices.size() / 3));
    glBindVertexArray(0);
}

void GlRenderer::UiPass() {
    const UI::UiDrawList& list = UI::UiSystem::BuildDrawList();
    if (list.order.empty()) return;
    // Without depth, the order of the list alone decides what lies on top, so batches join only
    // neighbouring items.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _ui.Use();
    _ui.Set("uScreenSize", Vector2(static_cast<float>(_view.Width), static_cast<float>(_view.Height)));
    _ui.Set("uMainTex", 0);

    std::vector<UiVertex> batch;
    GLuint batchTexture = 0;
    // A clip with a non-negative size cannot equal this, so the first item sets a scissor box.
    UI::Rect batchClip{-1, -1, -1, -1};
    auto flush = [&] {
        DrawUi(batch, batchTexture);
        batch.clear();
    };
    auto useClip = [&](const UI::Rect& clip, GLuint texture) {
        if (clip == batchClip && texture == batchTexture) return;
        // The waiting quads must be drawn under the old clip and texture before either changes.
        flush();
        batchClip = clip;
        batchTexture = texture;
        // Scissor boxes count from the bottom row.
        const int x0 = static_cast<int>(std::floor(clip.x));
        // In a view 720 pixels high, a clip from y = 100 to 150 starts at row 720 - 150 = 570.
        // Sizes are kept at 0 or more because GL rejects negative ones.
        const int y0 = static_cast<int>(std::floor(static_cast<float>(_view.Height) - clip.YMax()));
        glScissor(x0, y0, std::max(0, static_cast<int>(std::ceil(clip.width))),
                  std::max(0, static_cast<int>(std::ceil(clip.height))));
    };
    auto quad = [&](const UI::Rect& r, const UI::Rect& uv, const Color& c) {
        // Sprite rows run from the top, like the screen.
        const UiVertex v[4] = {{{r.x, r.y}, {uv.x, uv.y}, c},
                               {{r.XMax(), r.y}, {uv.XMax(), uv.y}, c},
                               {{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, c},
                               {{r.x, r.YMax()}, {uv.x, uv.YMax()}, c}};
        for (int k : {0, 1, 2, 0, 2, 3}) batch.push_back(v[k]);
    };

    for (const UI::UiDrawItem& item : list.order) {
        if (item.kind == UI::UiDrawItem::Kind::Quad) {
            const UI::UiQuad& q = list.quads[item.index];
            useClip(q.clip, q.sprite.empty() ? _gpu.White() : _gpu.TextureOf(q.sprite));
            quad(q.rect, q.uv, q.color);
            continue;
        }
        const UI::UiTextRun& t = list.texts[item.index];
        const int px = std::max(1, static_cast<int>(std::lround(t.fontSize)));
        const auto lines = UI::Font::SplitLines(t.text);
        const int skip = _text->LineSkip(px);
        const float blockHeight = static_cast<float>(skip) * static_cast<float>(lines.size());
        const int anchor = static_cast<int>(t.alignment);
        // Alignments run row by row, three to a row: value 5 is column 2 (right) in row 1
        // (middle).
        const int column = anchor % 3, row = anchor / 3;
        float y = t.rect.y;
        // For a box 100 high and two lines of 20, the block takes 40, so the text moves down 30
        // when centred and 60 at the bottom.
        if (row == 1) y += (t.rect.height - blockHeight) * 0.5f;
        if (row == 2) y += t.rect.height - blockHeight;
        for (const std::string& line : lines) {
            if (const TextTexture* tex = _text->Line(line, px, _gpu)) {
                const float w = static_cast<float>(tex->Width);
                float x = t.rect.x;
                if (column == 1) x += (t.rect.width - w) * 0.5f;
                if (column == 2) x += t.rect.width - w;
                useClip(t.clip, tex->Texture);
                // Whole-pixel positions match the text's texels to the screen's pixels and keep it
                // sharp.
                quad({std::round(x), std::round(y), w, static_cast<float>(tex->Height)}, {0, 0, 1, 1}, t.color);
            }
            // Advances even when a line yielded no texture, so it still takes up its height.
            y += static_cast<float>(skip);
        }
    }
    // Draws the last batch, and must come before the scissor test is turned off.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

// Reads the back buffer at the size set by the latest BeginFrame, so it belongs between drawing
// and the swap.
Image GlRenderer::ReadPixels() {
    Image image(_view.Width, _view.Height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // GL returns the bottom row first, while the image is wanted from the top.
    image.FlipRows();
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255; // the window is opaque
    return image;
}

} // namespace Engine::Render::Gl
