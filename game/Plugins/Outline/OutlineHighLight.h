#pragma once
// Outline or silhouette around the meshes of an object and its children: two material instances (a
// stencil mask and a colour fill) appended to every renderer while enabled, with their depth tests and
// width set by the mode. The meshes' smoothed normals (texture channel 3) let the fill grow evenly
// across hard edges; each shared mesh is prepared once per run.
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Outline {

/// Smoothed normals of one mesh, prepared ahead of time.
struct ListVector3 {
    std::vector<Engine::Vector3> data;

    static void Reflect(Engine::TypeBuilder<ListVector3>& t);
};

/// Content form ("OutlineHighLight"): {"outlineMode": "OutlineVisible", "outlineColor": [1, 1, 1, 1],
/// "outlineWidth": 2, "precomputeOutline": false, "_selfInit": false, "bakeKeys": ["meshes/X"],
/// "bakeValues": [{"data": [[x, y, z], ...]}]}.
class OutlineHighLight : public Engine::Component {
public:
    enum class Mode {
        OutlineAll = 0,
        OutlineVisible = 1,
        OutlineHidden = 2,
        OutlineAndSilhouette = 3,
        SilhouetteOnly = 4
    };

    /// Resource paths of the two outline materials.
    static constexpr const char* MASK_MATERIAL = "Materials/OutlineMask";
    static constexpr const char* FILL_MATERIAL = "Materials/OutlineFill";
    /// Compare-function codes written to "_ZTest".
    static constexpr float ZTEST_ALWAYS = 8;
    static constexpr float ZTEST_LESS_EQUAL = 4;
    static constexpr float ZTEST_GREATER = 5;

    OutlineHighLight() = default;
    /// Copies the designer-set values only; a copy starts uninitialised.
    OutlineHighLight(const OutlineHighLight& other);

    static void Reflect(Engine::TypeBuilder<OutlineHighLight>& t);

    /// Collects the renderers, makes the two material instances and prepares the meshes. Called again,
    /// it first takes its old instances off the renderers, and an enabled outline stays enabled.
    void Init();
    /// Appends the mask and fill instances to every renderer (once). Before Init it does nothing.
    void Enable();
    /// Takes exactly those two instances off every renderer again.
    void Disable();
    /// Stores the smoothed normals of every distinct mesh below this object for later runs.
    void Bake();

    Mode OutlineMode() const { return _outlineMode; }
    void SetOutlineMode(Mode mode);
    Engine::Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Engine::Color& color);
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);

    /// Whether the outline materials are on the renderers.
    bool IsOutlineEnabled() const { return _isEnabled; }
    /// Whether Init has made the material instances.
    bool IsInitialised() const { return _initialised; }
    const std::shared_ptr<Engine::Render::Material>& OutlineMaskMaterial() const { return _outlineMaskMaterial; }
    const std::shared_ptr<Engine::Render::Material>& OutlineFillMaterial() const { return _outlineFillMaterial; }
    /// The renderers Init found (those still alive).
    std::vector<Engine::Render::MeshRenderer*> Renderers() const;
    const std::vector<std::shared_ptr<Engine::Render::Mesh>>& BakeKeys() const { return _bakeKeys; }
    const std::vector<ListVector3>& BakeValues() const { return _bakeValues; }

    /// Normals averaged over the vertices that share exactly one position (zero when they cancel out).
    static std::vector<Engine::Vector3> SmoothNormals(const Engine::Render::Mesh& mesh);
    /// Adds one submesh of every triangle when the mesh has several submeshes and no more than `materials`.
    static void CombineSubmeshes(Engine::Render::Mesh& mesh,
                                 const std::vector<std::shared_ptr<Engine::Render::Material>>& materials);
    /// Whether the mesh's outline data were prepared in this run.
    static bool IsRegistered(const std::shared_ptr<Engine::Render::Mesh>& mesh);
    /// Forgets every prepared mesh (tests).
    static void ClearRegisteredMeshes();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadSmoothNormals();
    void UpdateMaterialProperties();
    void AppendOutlineMaterials();
    void RemoveOutlineMaterials();
    Engine::Async::Task<void> SelfInit();

    bool _isEnabled = false;
    Mode _outlineMode = Mode::OutlineAll;
    Engine::Color _outlineColor{1, 1, 1, 1};
    float _outlineWidth = 2;
    bool _precomputeOutline = false;
    bool _selfInit = false;
    std::vector<std::shared_ptr<Engine::Render::Mesh>> _bakeKeys;
    std::vector<ListVector3> _bakeValues;
    std::vector<Engine::Handle<Engine::Render::MeshRenderer>> _renderers;
    std::shared_ptr<Engine::Render::Material> _outlineMaskMaterial;
    std::shared_ptr<Engine::Render::Material> _outlineFillMaterial;
    bool _needsUpdate = false;
    bool _initialised = false;
};

} // namespace Outline

template <>
struct Engine::EnumNames<Outline::OutlineHighLight::Mode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Outline::OutlineHighLight::Mode>> Values() {
        using M = Outline::OutlineHighLight::Mode;
        return {{"OutlineAll", M::OutlineAll},
                {"OutlineVisible", M::OutlineVisible},
                {"OutlineHidden", M::OutlineHidden},
                {"OutlineAndSilhouette", M::OutlineAndSilhouette},
                {"SilhouetteOnly", M::SilhouetteOnly}};
    }
};
