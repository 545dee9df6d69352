/*
 * Draws outlines by adding two material instances, mask and fill, to the end of each renderer's
 * material list and taking them off again. Init must come first: it collects the renderers, makes
 * the instances and prepares each mesh not yet in the run-wide registry; Enable and Disable then
 * only edit the lists. The setters just store a value and raise _needsUpdate, and the next Update
 * after Init writes mode, colour and width to the instances. The instances are recognised by
 * pointer, so they have to come off the renderers before the members holding them are replaced or
 * reset.
 */
#include "Plugins/Outline/OutlineHighLight.h"

#include "engine/async/Waits.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace Outline {

using Engine::Color;
using Engine::Vector3;
using Engine::Render::Material;
using Engine::Render::Mesh;
using Engine::Render::MeshRenderer;

namespace {

/// Meshes whose outline data were prepared, shared by every outline for the whole run. Keyed by owner,
/// so a freed mesh is never mistaken for a new one at the same address.
std::set<std::weak_ptr<Mesh>, std::owner_less<>>& RegisteredMeshes() {
    // Weak pointers let a mesh be freed. Its expired entry stays until ClearRegisteredMeshes and
    // holds on to the control block, so no new mesh can compare equal to it.
    static std::set<std::weak_ptr<Mesh>, std::owner_less<>> meshes;
    return meshes;
}

/// Adds the mesh; false when it was already there.
bool Register(const std::shared_ptr<Mesh>& mesh) { return RegisteredMeshes().insert(mesh).second; }

int OutlineColorId() {
    // A function-local static, so the name is looked up on the first call and the id is kept for
    // the run; the two functions below work alike.
    static const int id = Engine::Render::ShaderProperty::PropertyToId("_OutlineColor");
    return id;
}
int ZTestId() {
    static const int id = Engine::Render::ShaderProperty::PropertyToId("_ZTest");
    return id;
}
int OutlineWidthId() {
    static const int id = Engine::Render::ShaderProperty::PropertyToId("_OutlineWidth");
    return id;
}

// Gives each outline materials of its own, so its colour and width do not reach other outlines.
// Returns null after a failed load; Init carries on, and the code using the instances tests each
// one for null.
std::shared_ptr<Material> MakeInstance(const char* path) {
    auto source = Engine::Content::ContentLoader::LoadAsset<Material>(path);
    if (!source) {
        Engine::Log::Error(std::string("OutlineHighLight: the material \"") + path + "\" could not be loaded");
        return nullptr;
    }
    return Material::Instantiate(*source);
}

} // namespace

// The members not listed take their default initialisers. Copied handles and instances would let
// the copy's Disable strip the original's renderers. A new designer-set field has to be added both
// here and in Reflect.
OutlineHighLight::OutlineHighLight(const OutlineHighLight& other)
    : Component(other), _outlineMode(other._outlineMode), _outlineColor(other._outlineColor),
      _outlineWidth(other._outlineWidth), _precomputeOutline(other._precomputeOutline), _selfInit(other._selfInit),
      _bakeKeys(other._bakeKeys), _bakeValues(other._bakeValues) {}

void OutlineHighLight::Reflect(Engine::TypeBuilder<OutlineHighLight>& t) {
    t.Field("outlineMode", &OutlineHighLight::_outlineMode)
        .Field("outlineColor", &OutlineHighLight::_outlineColor)
        .Field("outlineWidth", &OutlineHighLight::_outlineWidth)
        .Field("precomputeOutline", &OutlineHighLight::_precomputeOutline)
        .Field("_selfInit", &OutlineHighLight::_selfInit)
        .Field("bakeKeys", &OutlineHighLight::_bakeKeys)
        .Field("bakeValues", &OutlineHighLight::_bakeValues);
}

// Only marks the change, as the other setters do, so several calls in one frame cost a single
// write to the materials.
void OutlineHighLight::SetOutlineMode(Mode mode) {
    _outlineMode = mode;
    _needsUpdate = true;
}

void OutlineHighLight::SetOutlineColor(const Color& color) {
    _outlineColor = color;
    _needsUpdate = true;
}

void OutlineHighLight::SetOutlineWidth(float width) {
    _outlineWidth = width;
    _needsUpdate = true;
}

std::vector<MeshRenderer*> OutlineHighLight::Renderers() const {
    std::vector<MeshRenderer*> out;
    for (const auto& h : _renderers)
        if (auto* r = h.Get()) out.push_back(r);
    return out;
}

// ---- set-up -----------------------------------------------------------------------------------

void OutlineHighLight::Init() {
    // Set up again: the previous instances come off the renderers first, so none is left behind.
    const bool wasEnabled = _isEnabled;
    // Has to run while _renderers and the two material members still hold the old values, since
    // those are what it searches with.
    if (_initialised) RemoveOutlineMaterials();

    _renderers.clear();
    for (MeshRenderer* r : GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) _renderers.emplace_back(r);
    _outlineMaskMaterial = MakeInstance(MASK_MATERIAL);
    _outlineFillMaterial = MakeInstance(FILL_MATERIAL);
    _initialised = true;
    // Runs while this outline's instances are off the renderers, because CombineSubmeshes compares
    // the submesh count with the material count. For 3 submeshes and 1 material it declines; with
    // mask and fill counted in, 3 would no longer exceed 3.
    LoadSmoothNormals();
    _needsUpdate = true;
    // Calls the append step directly: _isEnabled is still true here, so Enable would return at
    // once.
    if (wasEnabled) AppendOutlineMaterials();
}

void OutlineHighLight::LoadSmoothNormals() {
    for (MeshRenderer* r : GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        auto mesh = r->SharedMesh();
        // Register also records the mesh, so one shared by ten renderers is prepared once. The
        // first outline to reach it decides its normals; bake data held by later ones are not
        // consulted.
        if (!mesh || !Register(mesh)) continue;
        // _bakeKeys and _bakeValues are parallel lists: entry i of one belongs to entry i of the
        // other. Content may give fewer values than keys, and a key without a value falls back to
        // computing.
        const auto baked = std::find(_bakeKeys.begin(), _bakeKeys.end(), mesh);
        std::vector<Vector3> normals;
        if (baked != _bakeKeys.end() && static_cast<std::size_t>(baked - _bakeKeys.begin()) < _bakeValues.size())
            normals = _bakeValues[static_cast<std::size_t>(baked - _bakeKeys.begin())].data;
        else normals = SmoothNormals(*mesh);
        // SmoothNormals sizes its result to the vertex count, so only baked data can fail this
        // test, for instance when the mesh has changed since Bake.
        if (normals.size() == static_cast<std::size_t>(mesh->VertexCount())) mesh->SetUVs(3, std::move(normals));
        else
            Engine::Log::Warning("OutlineHighLight: the prepared normals of \"" + mesh->Name() +
                                 "\" do not fit its vertices");
        CombineSubmeshes(*mesh, r->SharedMaterials());
    }
    // The engine's bodies are built from rigid primitive meshes: there are no skinned renderers to prepare.
}

// Groups vertices by exactly equal coordinates and gives each group its normalised sum. At a cube
// corner (1, 0, 0), (0, 1, 0) and (0, 0, 1) add up to (1, 1, 1), so all three vertices get about
// (0.58, 0.58, 0.58).
std::vector<Vector3> OutlineHighLight::SmoothNormals(const Mesh& mesh) {
    std::vector<Vector3> normals = mesh.Normals();
    normals.resize(static_cast<std::size_t>(mesh.VertexCount()), Vector3(0));
    std::map<std::tuple<float, float, float>, std::vector<std::size_t>> groups;
    const auto& positions = mesh.Vertices();
    for (std::size_t i = 0; i < positions.size(); ++i)
        groups[{positions[i].x, positions[i].y, positions[i].z}].push_back(i);
    for (const auto& [position, indices] : groups) {
        // A vertex alone at its position keeps the mesh's own normal, or zero if the mesh has none
        // for it.
        if (indices.size() < 2) continue;
        Vector3 sum(0);
        for (std::size_t i : indices) sum += mesh.Normals().size() > i ? mesh.Normals()[i] : Vector3(0);
        const Vector3 smooth = Engine::Math::Normalize(sum);
        for (std::size_t i : indices) normals[i] = smooth;
    }
    return normals;
}

// Joins the index lists of all submeshes into one more submesh: 6 and 12 indices give a third of
// 18. With two materials on the renderer, the mask is then appended as the third, level with that
// submesh. The existing submeshes stay as they are.
void OutlineHighLight::CombineSubmeshes(Mesh& mesh, const std::vector<std::shared_ptr<Material>>& materials) {
    if (mesh.SubMeshCount() == 1) return;
    if (mesh.SubMeshCount() > static_cast<int>(materials.size())) return;
    std::vector<std::uint32_t> all;
    all.reserve(mesh.IndexCount());
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        all.insert(all.end(), tris.begin(), tris.end());
    }
    mesh.AddSubMesh(std::move(all));
}

// Fills the two lists in step, one entry per distinct mesh, and leaves the meshes and the registry
// alone. A mesh already registered keeps the normals it has.
void OutlineHighLight::Bake() {
    _bakeKeys.clear();
    _bakeValues.clear();
    for (MeshRenderer* r : GetGameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        auto mesh = r->SharedMesh();
        if (!mesh || std::find(_bakeKeys.begin(), _bakeKeys.end(), mesh) != _bakeKeys.end()) continue;
        _bakeKeys.push_back(mesh);
        _bakeValues.push_back({SmoothNormals(*mesh)});
    }
}

bool OutlineHighLight::IsRegistered(const std::shared_ptr<Mesh>& mesh) {
    return mesh && RegisteredMeshes().count(mesh) != 0;
}

// The next Init then treats every mesh as new, so CombineSubmeshes is run on it again too.
void OutlineHighLight::ClearRegisteredMeshes() { RegisteredMeshes().clear(); }

// ---- on and off -------------------------------------------------------------------------------

void OutlineHighLight::Enable() {
    if (_isEnabled) return;
    if (!_initialised) {
        Engine::Log::Warning("OutlineHighLight on \"" + GetGameObject().Name() + "\": Enable before Init does nothing");
        return;
    }
    _isEnabled = true;
    AppendOutlineMaterials();
}

// Keeps the instances and their settings, so a later Enable puts the same pair back.
void OutlineHighLight::Disable() {
    if (!_isEnabled) return;
    _isEnabled = false;
    RemoveOutlineMaterials();
}

// Edits a copy of each list and hands it back: [body] becomes [body, mask, fill], and a repeated
// call gives the same result. Another outline's instances stay, being different pointers.
void OutlineHighLight::AppendOutlineMaterials() {
    for (MeshRenderer* r : Renderers()) {
        auto materials = r->SharedMaterials();
        // Never twice: a list that already holds this outline's instances keeps one pair, at the end.
        std::erase_if(materials,
                      [this](const auto& m) { return m && (m == _outlineMaskMaterial || m == _outlineFillMaterial); });
        if (_outlineMaskMaterial) materials.push_back(_outlineMaskMaterial);
        if (_outlineFillMaterial) materials.push_back(_outlineFillMaterial);
        r->SetSharedMaterials(std::move(materials));
    }
}

void OutlineHighLight::RemoveOutlineMaterials() {
    for (MeshRenderer* r : Renderers()) {
        auto materials = r->SharedMaterials();
        const auto before = materials.size();
        // Testing m first keeps empty slots in the list: a null entry would otherwise equal an
        // instance that failed to load and be erased.
        std::erase_if(materials,
                      [this](const auto& m) { return m && (m == _outlineMaskMaterial || m == _outlineFillMaterial); });
        if (materials.size() != before) r->SetSharedMaterials(std::move(materials));
    }
}

// ---- frame callbacks --------------------------------------------------------------------------

void OutlineHighLight::Start() {
    if (_selfInit) Engine::Async::Forget(SelfInit());
}

// Init runs before the first suspension and Enable a frame later; the wait is given the
// component's DestroyToken.
Engine::Async::Task<void> OutlineHighLight::SelfInit() {
    Init();
    co_await Engine::Async::NextFrame(DestroyToken());
    Enable();
}

void OutlineHighLight::Update() {
    // A request made before Init waits until there are materials to update.
    if (!_needsUpdate || !_initialised) return;
    _needsUpdate = false;
    UpdateMaterialProperties();
}

void OutlineHighLight::UpdateMaterialProperties() {
    if (_outlineFillMaterial) _outlineFillMaterial->SetColor(OutlineColorId(), _outlineColor);
    // Starts from OutlineAll, where both passes ignore depth, and each case changes only what
    // differs. OutlineHidden sets fill to 5, so it draws only behind nearer surfaces;
    // OutlineAndSilhouette sets mask to 4, so the mask covers visible parts and leaves the hidden
    // ones to the fill.
    float mask = ZTEST_ALWAYS, fill = ZTEST_ALWAYS, width = _outlineWidth;
    switch (_outlineMode) {
    case Mode::OutlineAll: break;
    case Mode::OutlineVisible: fill = ZTEST_LESS_EQUAL; break;
    case Mode::OutlineHidden: fill = ZTEST_GREATER; break;
    case Mode::OutlineAndSilhouette: mask = ZTEST_LESS_EQUAL; break;
    case Mode::SilhouetteOnly:
        mask = ZTEST_LESS_EQUAL;
        fill = ZTEST_GREATER;
        // Only the local value becomes 0; _outlineWidth is kept, so switching to another mode
        // brings the width back.
        width = 0;
        break;
    }
    if (_outlineMaskMaterial) _outlineMaskMaterial->SetFloat(ZTestId(), mask);
    if (_outlineFillMaterial) {
        _outlineFillMaterial->SetFloat(ZTestId(), fill);
        _outlineFillMaterial->SetFloat(OutlineWidthId(), width);
    }
}

// This class has no matching callback that turns the outline on again; that takes a call to
// Enable.
void OutlineHighLight::OnDisable() { Disable(); }

void OutlineHighLight::OnDestroy() {
    // Whatever state it is in, no renderer keeps an instance of a destroyed outline.
    RemoveOutlineMaterials();
    _isEnabled = false;
    // Released only after the removal above, which finds the instances by comparing with these
    // pointers.
    _outlineMaskMaterial.reset();
    _outlineFillMaterial.reset();
}

void ListVector3::Reflect(Engine::TypeBuilder<ListVector3>& t) { t.Field("data", &ListVector3::data); }

} // namespace Outline
