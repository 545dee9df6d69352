// The outline highlight over the material lists of an object's renderers: instances, modes, the shared
// mesh preparation, and set-up out of order (before Init, twice, destroyed).
#include "game/Scripts/Db/FieldJson.h"

#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Engine;
using namespace Engine::Render;
using Outline::OutlineHighLight;
using Mode = OutlineHighLight::Mode;
using Materials = std::vector<std::shared_ptr<Material>>;

// GoogleTest builds a new fixture object for each test, but the mesh registry and the shared
// primitives are static and outlive it. Both are therefore emptied before and after a test, so
// that no result depends on which tests ran earlier.
class OutlineHighLightTest : public EngineTest {
protected:
    void SetUp() override {
        Render::RegisterTypes();
        Game::RegisterTypes();
        Async::Scheduler::Install();
        // getenv returns null when the variable is unset; the fallback is then a path relative to
        // the working directory. The mask and fill materials are loaded from below this root.
        const char* dir = std::getenv("CONTENT_DIR");
        Content::ContentLoader::SetRoot(dir ? dir : "content");
        // Registry and primitive cache are cleared together. A box still registered from another
        // test would fail the check that a mesh is unregistered before Init, and a cached one
        // could still carry changed UVs.
        OutlineHighLight::ClearRegisteredMeshes();
        Primitives::ClearShared();
    }
    void TearDown() override {
        OutlineHighLight::ClearRegisteredMeshes();
        Primitives::ClearShared();
    }

    /// A body: a box torso and a sphere head (each with its own skin material) and a switched-off box
    /// child; the outline sits on the root.
    OutlineHighLight* MakeBody(const std::string& name = "Body") {
        GameObject* root = GameObject::Create(name);
        // Builds one child under the root and returns its renderer. The material gets a name of
        // its own, such as TorsoSkin, and is a new object per part, so material lists can be
        // compared by pointer.
        auto part = [&](const char* partName, PrimitiveType type, const Vector3& size, bool active) {
            GameObject* go = GameObject::Create(partName);
            go->GetTransform().SetParent(&root->GetTransform());
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetPrimitive(type, size);
            r->SetSharedMaterials({std::make_shared<Material>(ShaderKind::Lit, std::string(partName) + "Skin")});
            go->SetActive(active);
            return r;
        };
        // Torso and Holster have the same type and size, so they share one mesh while the head has
        // another: three renderers, two meshes.
        torso = part("Torso", PrimitiveType::Box, {0.5f, 0.8f, 0.3f}, true);
        head = part("Head", PrimitiveType::Sphere, {0.3f, 0, 0}, true);
        hidden = part("Holster", PrimitiveType::Box, {0.5f, 0.8f, 0.3f}, false);
        return root->AddComponent<OutlineHighLight>();
    }
    // The order matters: it is compared directly with Renderers(), which lists the children in the
    // order in which MakeBody created them.
    std::vector<MeshRenderer*> Parts() const { return {torso, head, hidden}; }
    // Compares shared pointers, so only the very same material object counts, not another instance
    // with an equal name or shader.
    static bool Holds(const MeshRenderer* r, const std::shared_ptr<Material>& m) {
        const auto& list = r->SharedMaterials();
        return std::find(list.begin(), list.end(), m) != list.end();
    }

    // Non-owning pointers into the scene, overwritten by each MakeBody call. After a second body
    // is made they refer to that one, so checks on the first body must come before it or use saved
    // values.
    MeshRenderer* torso = nullptr;
    MeshRenderer* head = nullptr;
    MeshRenderer* hidden = nullptr;
    FieldJson::Reader reader;
};

TEST_F(OutlineHighLightTest, InitFindsEveryRendererAndMakesItsOwnNamedInstances) {
    OutlineHighLight* outline = MakeBody();
    // A copy of the list, not a reference, so it still shows the state before Init when it is
    // compared further down.
    const Materials torsoBefore = torso->SharedMaterials();
    outline->Init();
    EXPECT_TRUE(outline->IsInitialised());
    EXPECT_EQ(outline->Renderers(), Parts()) << "switched-off children are outlined too";
    ASSERT_TRUE(outline->OutlineMaskMaterial() && outline->OutlineFillMaterial());
    EXPECT_EQ(outline->OutlineMaskMaterial()->Name(), "OutlineMask (Instance)");
    EXPECT_EQ(outline->OutlineFillMaterial()->Name(), "OutlineFill (Instance)");
    EXPECT_EQ(outline->OutlineMaskMaterial()->Shader(), ShaderKind::OutlineMask);
    EXPECT_NE(outline->OutlineMaskMaterial(),
              Content::ContentLoader::LoadAsset<Material>(OutlineHighLight::MASK_MATERIAL))
        << "an instance, not the shared resource";
    EXPECT_EQ(torso->SharedMaterials(), torsoBefore) << "Init alone shows nothing";
    EXPECT_FALSE(outline->IsOutlineEnabled());

    // From here on torso, head and hidden belong to the second body; only the outline pointer
    // still leads to the first.
    OutlineHighLight* other = MakeBody("Other");
    other->Init();
    EXPECT_NE(other->OutlineFillMaterial(), outline->OutlineFillMaterial()) << "each outline has its own pair";
}

TEST_F(OutlineHighLightTest, EnablingTwiceAppendsThePairOnceAndDisablingRemovesExactlyThose) {
    OutlineHighLight* outline = MakeBody();
    outline->Init();
    const auto skin = torso->SharedMaterial();
    outline->Enable();
    outline->Enable();
    const auto mask = outline->OutlineMaskMaterial(), fill = outline->OutlineFillMaterial();
    for (MeshRenderer* r : Parts()) {
        // One skin plus the pair makes three. If the second Enable appended again, the size would
        // be 5.
        ASSERT_EQ(r->SharedMaterials().size(), 3u);
        EXPECT_EQ(r->SharedMaterials()[1], mask);
        EXPECT_EQ(r->SharedMaterials()[2], fill);
    }
    EXPECT_TRUE(outline->IsOutlineEnabled());

    // Something else adds a material meanwhile; it stays when the outline goes.
    auto decal = std::make_shared<Material>(ShaderKind::Transparent, "Wet");
    // The copy holds skin, mask and fill; with the decal appended the renderer has four entries.
    // Disable must pick out the two in the middle by identity, as cutting the last two would take
    // the decal and leave the mask.
    auto list = torso->SharedMaterials();
    list.push_back(decal);
    torso->SetSharedMaterials(list);
    outline->Disable();
    EXPECT_EQ(torso->SharedMaterials(), (Materials{skin, decal}));
    EXPECT_EQ(head->SharedMaterials().size(), 1u);
    EXPECT_FALSE(outline->IsOutlineEnabled());
    outline->Disable();
    EXPECT_EQ(torso->SharedMaterials(), (Materials{skin, decal})) << "a second Disable changes nothing";
}

TEST_F(OutlineHighLightTest, UsedBeforeInitItNeitherFailsNorTouchesAnyRenderer) {
    OutlineHighLight* outline = MakeBody();
    const Materials before = torso->SharedMaterials();
    // The capture has to exist before the first call, or the warning from Enable would go
    // unrecorded.
    LogCapture log;
    outline->Disable();
    outline->Enable();
    // There is no fill material yet to take the width, so the component has to remember the 6
    // until it has been initialised and updated.
    outline->SetOutlineWidth(6);
    outline->Update();
    EXPECT_FALSE(outline->IsOutlineEnabled());
    EXPECT_EQ(torso->SharedMaterials(), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("Enable before Init", LogLevel::Warning));

    // Set up late, it works as usual, and the width asked for early is applied.
    outline->Init();
    outline->Enable();
    outline->Update();
    EXPECT_EQ(torso->SharedMaterials().size(), 3u);
    EXPECT_FLOAT_EQ(outline->OutlineFillMaterial()->GetFloat("_OutlineWidth"), 6);
}

TEST_F(OutlineHighLightTest, ASecondInitLeavesNoEarlierInstanceOnTheRenderers) {
    OutlineHighLight* outline = MakeBody();
    outline->Init();
    outline->Enable();
    // Holding the old pair keeps both objects alive. A new instance can then not be allocated at
    // an old address, which makes the inequality below meaningful.
    const auto oldMask = outline->OutlineMaskMaterial(), oldFill = outline->OutlineFillMaterial();

    // A part added since the first Init is found by the second.
    GameObject* hat = GameObject::Create("Hat");
    hat->GetTransform().SetParent(&outline->GetTransform());
    auto* hatRenderer = hat->AddComponent<MeshRenderer>();
    // The hat gets a mesh but no material, so its list consists of the outline pair alone while
    // enabled and is empty after Disable.
    hatRenderer->SetPrimitive(PrimitiveType::Cylinder, {0.3f, 0.1f, 0});

    outline->Init();
    EXPECT_TRUE(outline->IsOutlineEnabled()) << "an enabled outline stays enabled";
    EXPECT_NE(outline->OutlineMaskMaterial(), oldMask);
    for (MeshRenderer* r : Parts()) {
        EXPECT_FALSE(Holds(r, oldMask) || Holds(r, oldFill)) << r->GetGameObject().Name();
        EXPECT_TRUE(Holds(r, outline->OutlineMaskMaterial()) && Holds(r, outline->OutlineFillMaterial()));
        // The new pair replaces the old one: 1 skin + 2 = 3, where a leftover pair would give 5.
        EXPECT_EQ(r->SharedMaterials().size(), 3u);
    }
    EXPECT_TRUE(Holds(hatRenderer, outline->OutlineFillMaterial()));

    outline->Disable();
    for (MeshRenderer* r : Parts()) EXPECT_EQ(r->SharedMaterials().size(), 1u) << r->GetGameObject().Name();
    EXPECT_TRUE(hatRenderer->SharedMaterials().empty());

    outline->Init(); // disabled: nothing goes on
    for (MeshRenderer* r : Parts()) EXPECT_EQ(r->SharedMaterials().size(), 1u);
}

TEST_F(OutlineHighLightTest, DestroyingItTakesItsInstancesOffTheRenderers) {
    OutlineHighLight* outline = MakeBody();
    outline->Init();
    outline->Enable();
    // Taken before the destruction because the component pointer must not be used afterwards. The
    // copy also lets the use count show whether a renderer still holds the instance.
    auto mask = outline->OutlineMaskMaterial();
    // Only the component is destroyed. The body and its renderers live on, so the part pointers
    // stay valid for the checks.
    SceneManager::DestroyImmediate(outline);
    for (MeshRenderer* r : Parts()) {
        EXPECT_FALSE(Holds(r, mask));
        EXPECT_EQ(r->SharedMaterials().size(), 1u);
    }
    EXPECT_EQ(mask.use_count(), 1) << "only this test still holds the freed instance";
}

TEST_F(OutlineHighLightTest, SwitchingTheComponentOffDisablesTheOutline) {
    OutlineHighLight* outline = MakeBody();
    outline->Init();
    outline->Enable();
    // This goes through the component's own enabled flag, not through Disable, and must still take
    // the pair off the renderers.
    outline->SetEnabled(false);
    EXPECT_FALSE(outline->IsOutlineEnabled());
    EXPECT_EQ(torso->SharedMaterials().size(), 1u);
}

// One row of the mode table: the depth test expected on each material, and whether the fill keeps
// the requested width or is forced to 0.
struct ModeCase {
    Mode mode;
    float maskZTest;
    float fillZTest;
    bool keepsWidth;
};

TEST_F(OutlineHighLightTest, EachModeSetsTheDepthTestsAndWidthOnTheFrameAfterAChange) {
    // One outline runs through all rows in turn, so a value left over from the previous mode shows
    // up. The fill's depth test, for example, has to go 8, 4, 5, 8, 5.
    const ModeCase cases[] = {
        {Mode::OutlineAll, 8, 8, true},      {Mode::OutlineVisible, 8, 4, true},
        {Mode::OutlineHidden, 8, 5, true},   {Mode::OutlineAndSilhouette, 4, 8, true},
        {Mode::SilhouetteOnly, 4, 5, false},
    };
    OutlineHighLight* outline = MakeBody();
    outline->Init();
    const Color red{1, 0, 0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        outline->SetOutlineMode(c.mode);
        outline->SetOutlineWidth(3.5f);
        outline->SetOutlineColor(red);
        // The setters are followed by Update before anything is read, as it is Update that brings
        // mode, width and colour onto the materials.
        outline->Update();
        EXPECT_FLOAT_EQ(outline->OutlineMaskMaterial()->GetFloat("_ZTest"), c.maskZTest);
        EXPECT_FLOAT_EQ(outline->OutlineFillMaterial()->GetFloat("_ZTest"), c.fillZTest);
        EXPECT_FLOAT_EQ(outline->OutlineFillMaterial()->GetFloat("_OutlineWidth"), c.keepsWidth ? 3.5f : 0.0f);
        EXPECT_EQ(outline->OutlineFillMaterial()->GetColor("_OutlineColor"), red);
    }
    // Without a change there is nothing to update: a value written meanwhile stays.
    outline->OutlineFillMaterial()->SetFloat("_OutlineWidth", 9);
    outline->Update();
    EXPECT_FLOAT_EQ(outline->OutlineFillMaterial()->GetFloat("_OutlineWidth"), 9);
}

using OutlineSmoothNormals = EngineTest;

TEST_F(OutlineSmoothNormals, GiveTheThreeVerticesOfEachCubeCornerOneNormalOutOfTheCorner) {
    const Mesh cube = Primitives::Box({2, 2, 2});
    // Eight corners times three faces: each corner has three vertices at one position, each with
    // the normal of its own face.
    ASSERT_EQ(cube.VertexCount(), 24);
    const auto normals = OutlineHighLight::SmoothNormals(cube);
    ASSERT_EQ(normals.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        const Vector3 corner = cube.Vertices()[static_cast<std::size_t>(i)];
        // At corner (1, 1, 1) the face normals (1, 0, 0), (0, 1, 0) and (0, 0, 1) add up to (1, 1,
        // 1), which normalised is the direction of the corner itself. The tolerance covers
        // rounding.
        EXPECT_LT(glm::distance(normals[static_cast<std::size_t>(i)], glm::normalize(corner)), 1e-5f) << "vertex " << i;
    }
    EXPECT_NE(cube.Normals()[0], normals[0]) << "the mesh's own normals are left as they were";
}

TEST_F(OutlineSmoothNormals, CancellingNormalsGiveZeroAndLoneVerticesKeepTheirOwn) {
    Mesh mesh;
    // The first two vertices share a position and their normals sum to zero, which has no
    // direction; normalising it would divide by zero. The other two stand alone, and the negative
    // zero in the last one changes nothing.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, -0.0f, 1}});
    mesh.SetNormals({{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}});
    const auto normals = OutlineHighLight::SmoothNormals(mesh);
    EXPECT_EQ(normals[0], Vector3(0));
    EXPECT_EQ(normals[1], Vector3(0));
    EXPECT_EQ(normals[2], Vector3(1, 0, 0));
    EXPECT_EQ(normals[3], Vector3(0, 0, 1));
}

using OutlineCombineSubmeshes = EngineTest;

TEST_F(OutlineCombineSubmeshes, AddsOneWholeMeshSubmeshOnlyWhenEveryMaterialHasItsOwn) {
    auto threeParts = [] {
        Mesh mesh;
        // Three triangles in three submeshes over five shared vertices. With two materials the
        // count does not match and nothing is added; with three, a fourth submesh is appended.
        mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
        mesh.AddSubMesh({0, 1, 2});
        mesh.AddSubMesh({0, 2, 3});
        mesh.AddSubMesh({3, 2, 4});
        return mesh;
    };
    auto mat = [] { return std::make_shared<Material>(ShaderKind::Lit); };
    Mesh twoMaterials = threeParts();
    OutlineHighLight::CombineSubmeshes(twoMaterials, {mat(), mat()});
    EXPECT_EQ(twoMaterials.SubMeshCount(), 3);

    Mesh threeMaterials = threeParts();
    OutlineHighLight::CombineSubmeshes(threeMaterials, {mat(), mat(), mat()});
    ASSERT_EQ(threeMaterials.SubMeshCount(), 4);
    // The added submesh lists the indices of the three others in order, so one extra material can
    // cover the whole mesh.
    EXPECT_EQ(threeMaterials.GetTriangles(3), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 3, 2, 4}));

    Mesh single = Primitives::Box({1, 1, 1});
    // A mesh with one submesh already covers everything, so none is added, here even with an empty
    // material list.
    OutlineHighLight::CombineSubmeshes(single, {});
    EXPECT_EQ(single.SubMeshCount(), 1);
}

TEST_F(OutlineHighLightTest, ASharedMeshIsPreparedOnceWhicheverBodyBringsItFirst) {
    OutlineHighLight* first = MakeBody("First");
    auto torsoMesh = torso->SharedMesh();
    EXPECT_FALSE(OutlineHighLight::IsRegistered(torsoMesh));
    first->Init();
    EXPECT_TRUE(OutlineHighLight::IsRegistered(torsoMesh));
    EXPECT_EQ(torsoMesh->GetUVs(3), OutlineHighLight::SmoothNormals(*torsoMesh));

    // Mark the prepared data; a second body with the same mesh must not prepare it again.
    std::vector<Vector3> marked(static_cast<std::size_t>(torsoMesh->VertexCount()), Vector3(7, 7, 7));
    torsoMesh->SetUVs(3, marked);
    OutlineHighLight* second = MakeBody("Second");
    ASSERT_EQ(torso->SharedMesh(), torsoMesh) << "equal primitives share one mesh";
    second->Init();
    EXPECT_EQ(torsoMesh->GetUVs(3), marked);
    second->Enable();
    EXPECT_EQ(torso->SharedMaterials().size(), 3u) << "the second body is outlined all the same";
}

TEST_F(OutlineHighLightTest, BakedNormalsFromContentAreUsedInsteadOfComputedOnes) {
    // A separate mesh object, not the shared primitive, so baked data reaches the torso alone and
    // the Holster keeps the cached box.
    auto mesh = std::make_shared<Mesh>(Primitives::Box({1, 1, 1}));
    OutlineHighLight* outline = MakeBody();
    torso->SetSharedMesh(mesh);
    // Registers the mesh under the path used in bakeKeys, so that the reader resolves the key to
    // the same object the torso renders.
    reader.AddAsset("meshes/Crate", mesh);
    // One normal for each of the box's 24 vertices. All point along z, which no smoothed corner
    // does, so baked and computed data cannot be confused.
    std::vector<std::vector<float>> data(24, {0, 0, 1});
    Json fields = Json::object();
    fields["outlineMode"] = "OutlineVisible";
    fields["outlineWidth"] = 4;
    fields["bakeKeys"] = Json::array({"meshes/Crate"});
    fields["bakeValues"] = Json::array({Json{{"data", data}}});
    // The fields have to be in place before Init, which chooses between baked and computed
    // normals.
    reader.Apply(*outline, fields);
    EXPECT_EQ(outline->OutlineMode(), Mode::OutlineVisible);
    outline->Init();
    EXPECT_EQ(mesh->GetUVs(3), std::vector<Vector3>(24, Vector3(0, 0, 1)));

    // Bake collects each distinct mesh once, with its smoothed normals.
    outline->Bake();
    ASSERT_EQ(outline->BakeKeys().size(), 3u) << "the torso's own mesh, the head's and the holster's";
    EXPECT_EQ(outline->BakeKeys()[0], mesh);
    EXPECT_EQ(outline->BakeValues()[0].data, OutlineHighLight::SmoothNormals(*mesh));
}

TEST_F(OutlineHighLightTest, SelfInitialisingSetsUpAtTheFirstFrameAndShowsOneFrameLater) {
    OutlineHighLight* outline = MakeBody();
    reader.Apply(*outline, {{"_selfInit", true}});
    // The first frame only initialises; the pair reaches the renderers in the second.
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_TRUE(outline->IsInitialised());
    EXPECT_FALSE(outline->IsOutlineEnabled());
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_TRUE(outline->IsOutlineEnabled());
    EXPECT_EQ(torso->SharedMaterials().size(), 3u);
}

TEST_F(OutlineHighLightTest, ASelfInitialisingOutlineDestroyedBeforeItShowsDoesNothingMore) {
    OutlineHighLight* outline = MakeBody();
    reader.Apply(*outline, {{"_selfInit", true}});
    FrameLoop::RunFrame(1.0f / 60);
    // Capturing starts after the first frame, so only messages from the destruction and the frames
    // after it are counted.
    LogCapture log;
    SceneManager::Destroy(&outline->GetGameObject());
    // This is the frame in which the outline would have been enabled; the one after it catches
    // anything arriving later still.
    FrameLoop::RunFrame(1.0f / 60);
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

TEST_F(OutlineHighLightTest, ACopyKeepsTheDesignerValuesButStartsUninitialised) {
    OutlineHighLight* outline = MakeBody();
    // Set before Init and copied after it, so the copy has to separate designer values, which it
    // takes over, from the runtime state, which it must not share.
    outline->SetOutlineColor(Color{0, 1, 0, 1});
    outline->Init();
    GameObject* copy = SceneManager::Instantiate(outline->GetGameObject());
    auto* copied = copy->GetComponent<OutlineHighLight>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsInitialised());
    EXPECT_EQ(copied->OutlineColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(copied->OutlineMaskMaterial(), nullptr);
    copied->Init();
    EXPECT_EQ(copied->Renderers().size(), 3u);
    // Sharing the original's renderers would make the copy put its materials on the wrong body.
    EXPECT_NE(copied->Renderers()[0], torso) << "the copy outlines its own parts";
}

} // namespace
