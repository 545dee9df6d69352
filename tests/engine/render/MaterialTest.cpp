// Materials and meshes from content, values by property id, instances and property blocks.
#include "engine/content/ContentFixtures.h"

#include "engine/content/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;
using namespace Engine::Render;
using ContentFixtures::TempContent;

namespace {

// Looks for the text as a substring of each error in the loader's latest list, so a test can check
// one part of a message without fixing its full wording.
bool HasErrorContaining(const std::string& text) {
    for (const auto& e : Content::ContentLoader::LastErrors())
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// Gives each test its own content folder, so the files a test loads are the ones it wrote itself.
class RenderContentTest : public EngineTest {
protected:
    void SetUp() override {
        // Registration comes before any load, because the files name their type as text, such as
        // "Material" or "Mesh".
        Render::RegisterTypes();
        Content::ContentLoader::SetRoot(content.Dir());
    }
    TempContent content;
};

TEST_F(RenderContentTest, AMaterialKeepsItsShaderQueueAndValuesByPropertyId) {
    content.Write("Materials/Crate", R"({"type": "Material", "fields": {
        "shader": "Lit",
        "floats": {"_Smoothness": 0.25, "_DissolveSlider": 0.5},
        "colors": {"_Color": [0.5, 0.25, 0.125]},
        "textures": {"_MainTex": "Generated/Noise"}}})");
    // The path carries no extension and is relative to the root set above, the same form that
    // `content.Write` takes.
    auto m = Content::ContentLoader::LoadAsset<Material>("Materials/Crate");
    ASSERT_NE(m, nullptr) << (Content::ContentLoader::LastErrors().empty() ? ""
                                                                           : Content::ContentLoader::LastErrors()[0]);
    EXPECT_EQ(m->Shader(), ShaderKind::Lit);
    // The file names no queue, so this value follows from the "Lit" shader alone.
    EXPECT_EQ(m->GetRenderQueue(), RenderQueue::OPAQUE);
    EXPECT_FALSE(m->IsTransparent());
    // The file stores values under names. Reading one by id here and the next by name shows that
    // both lead to the same store.
    EXPECT_FLOAT_EQ(m->GetFloat(ShaderProperty::PropertyToId("_DissolveSlider")), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Smoothness"), 0.25f);
    // The file lists three components, and the fourth, alpha, is filled in as 1.
    EXPECT_EQ(m->GetColor(ShaderProperty::PropertyToId("_Color")), (Color{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ(m->GetTexture(ShaderProperty::PropertyToId("_MainTex")), "Generated/Noise");
    EXPECT_FALSE(m->HasFloat(ShaderProperty::PropertyToId("_Metallic")));
    // 7 appears nowhere in the file, so getting it back proves it came from the argument and not
    // from a stored value.
    EXPECT_FLOAT_EQ(m->GetFloat("_Metallic", 7), 7) << "a missing value gives the fallback";
    // The base name is the last part of the path, without its folder.
    EXPECT_EQ(m->BaseName(), "Crate");
}

TEST_F(RenderContentTest, TheQueueFollowsTheShaderUnlessContentSetsIt) {
    content.Write("Materials/Glass", R"({"type": "Material", "fields": {"shader": "Transparent"}})");
    content.Write("Materials/LateLit", R"({"type": "Material", "fields": {"shader": "Lit", "renderQueue": 3050}})");
    auto glass = Content::ContentLoader::LoadAsset<Material>("Materials/Glass");
    auto late = Content::ContentLoader::LoadAsset<Material>("Materials/LateLit");
    // Both pointers are tested at once, since each is dereferenced below.
    ASSERT_TRUE(glass && late);
    EXPECT_TRUE(glass->IsTransparent());
    // A queue in the file wins over the one the shader would give.
    EXPECT_EQ(late->GetRenderQueue(), 3050);
    EXPECT_TRUE(late->IsTransparent()) << "a lit material queued among the blended ones is blended";
}

TEST_F(RenderContentTest, AnUnknownShaderIsAContentErrorNamingTheFile) {
    content.Write("Materials/Broken", R"({"type": "Material", "fields": {"shader": "Toon"}})");
    // A bad file gives a null pointer, and the reason goes into the loader's error list instead of
    // being thrown.
    EXPECT_EQ(Content::ContentLoader::LoadAsset<Material>("Materials/Broken"), nullptr);
    // File and reason are looked up separately, so they may stand in any order within the message.
    EXPECT_TRUE(HasErrorContaining(content.File("Materials/Broken")));
    EXPECT_TRUE(HasErrorContaining("unknown shader \"Toon\""));
}

TEST_F(RenderContentTest, AMeshFileGetsNormalsBoundsAndSubmeshes) {
    // Two triangles of a unit square on y = 0, wound to face +Y, in two submeshes.
    content.Write("meshes/Square", R"({"type": "Mesh", "fields": {
        "positions": [[0, 0, 0], [0, 0, 1], [1, 0, 1], [1, 0, 0]],
        "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]],
        "submeshes": [[0, 1, 2], [0, 2, 3]]}})");
    auto mesh = Content::ContentLoader::LoadAsset<Mesh>("meshes/Square");
    ASSERT_NE(mesh, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                     ? ""
                                     : Content::ContentLoader::LastErrors()[0]);
    // The two triangles share corners 0 and 2, so there are four vertices and not six.
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    // A submesh keeps indexes into the vertices of the whole mesh. They are not renumbered from
    // its own first vertex.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<std::uint32_t>{0, 2, 3}));
    // The file has no normals, so they come from the winding. For the first triangle the edges are
    // (0, 0, 1) and (1, 0, 1), whose cross product is (0, 1, 0).
    for (const Vector3& n : mesh->Normals()) EXPECT_LT(glm::distance(n, Vector3(0, 1, 0)), 1e-5f);
    // The square is flat, so the box has no height: its lowest and highest y are both 0.
    EXPECT_EQ(mesh->GetBounds(), (Bounds{{0, 0, 0}, {1, 0, 1}}));
    // Coordinates written as pairs come back as three-component vectors with z set to 0.
    EXPECT_EQ(mesh->GetUVs(0)[2], Vector3(1, 1, 0));
}

// One refused mesh: `name` serves as file name and trace label, `fields` is raw JSON for the
// asset's fields, and `error` is a part of the expected message.
struct BrokenMesh {
    const char* name;
    const char* fields;
    const char* error;
};

TEST_F(RenderContentTest, BrokenMeshFilesAreRefusedWithTheReason) {
    // Each entry breaks one rule and keeps the others. "OutOfRange", for example, has three
    // positions, numbered 0 to 2, and an index of 3.
    const BrokenMesh cases[] = {
        {"NoPositions", R"({"indices": [0, 1, 2]})", "needs \"positions\""},
        {"OutOfRange", R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1, 3]})",
         "names a vertex that does not exist"},
        {"NotTriangles", R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0, 1]})",
         "three indices per triangle"},
        {"ShortNormals", R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "normals": [[0,1,0]], "indices": [0, 1, 2]})",
         "one entry per position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a path of its own, so a result from an earlier case cannot stand in for
        // this one.
        const std::string path = std::string("meshes/") + c.name;
        // The case's JSON object becomes the value of "fields", and the final brace closes the
        // outer object.
        content.Write(path, std::string(R"({"type": "Mesh", "fields": )") + c.fields + "}");
        EXPECT_EQ(Content::ContentLoader::LoadAsset<Mesh>(path), nullptr);
        EXPECT_TRUE(HasErrorContaining(c.error));
    }
}

TEST_F(RenderContentTest, RenderersOfOneTemplateShareTheirMaterialAndPrimitiveMesh) {
    content.Write("Materials/Wood", R"({"type": "Material", "fields": {"shader": "Lit"}})");
    content.Write("templates/Crate", R"({"name": "Crate", "components": [{"type": "MeshRenderer",
        "fields": {"primitive": "Box", "size": [1, 2, 1], "materials": ["Materials/Wood"], "castShadows": false}}]})");
    GameObject* crate = Content::ContentLoader::LoadTemplate("templates/Crate");
    ASSERT_NE(crate, nullptr) << (Content::ContentLoader::LastErrors().empty()
                                      ? ""
                                      : Content::ContentLoader::LastErrors()[0]);
    // Two copies in different poses, so that what they share can be told apart from what belongs
    // to each.
    GameObject* a = SceneManager::Instantiate(*crate, Vector3(0), Math::Identity());
    GameObject* b = SceneManager::Instantiate(*crate, Vector3(5, 0, 0), Math::Euler(0, 90, 0));
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    // These compare pointers, not contents: both copies must use the very same mesh and material
    // objects.
    EXPECT_EQ(ra->SharedMesh(), rb->SharedMesh());
    EXPECT_EQ(ra->SharedMaterial(), rb->SharedMaterial());
    // Loading the path again returns the object the renderers already hold, so one file stands for
    // one material.
    EXPECT_EQ(ra->SharedMaterial(), Content::ContentLoader::LoadAsset<Material>("Materials/Wood"));
    EXPECT_FALSE(ra->CastShadows());
    // Both copies are drawn; the template is not.
    const auto& active = MeshRenderer::Active();
    // A count of exactly one also catches a renderer that was registered twice.
    EXPECT_EQ(std::count(active.begin(), active.end(), ra), 1);
    EXPECT_EQ(std::count(active.begin(), active.end(), rb), 1);
    EXPECT_EQ(std::count(active.begin(), active.end(), crate->GetComponent<MeshRenderer>()), 0);
    // World bounds follow the pose: a quarter turn swaps x and z.
    const Bounds bounds = rb->WorldBounds();
    // The box of size 1 × 2 × 1 is centred on its object, which stands at x = 5. Its lowest x is 5
    // - 0.5 = 4.5, its top 2 / 2 = 1, and its far z 0.5. The tolerance absorbs rounding in the
    // rotation.
    EXPECT_NEAR(bounds.Min.x, 4.5f, 1e-4f);
    EXPECT_NEAR(bounds.Max.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.Max.z, 0.5f, 1e-4f);

    // Deactivating must take the renderer off the active list while the object itself lives on.
    b->SetActive(false);
    EXPECT_EQ(std::count(MeshRenderer::Active().begin(), MeshRenderer::Active().end(), rb), 0)
        << "inactive objects are not drawn";
    SceneManager::DestroyImmediate(a);
    // The object is gone by now, so `ra` serves only as an address to search for and must not be
    // dereferenced.
    EXPECT_EQ(std::count(MeshRenderer::Active().begin(), MeshRenderer::Active().end(), ra), 0);
}

using MaterialInstance = EngineTest;

TEST_F(MaterialInstance, IsAnIndependentCopyNamedAfterItsSource) {
    // Built directly in code, so this test needs neither a content root nor registered types.
    Material source(ShaderKind::OutlineFill, "Materials/OutlineFill");
    source.SetFloat("_OutlineWidth", 2);
    auto copy = Material::Instantiate(source);
    // The copy takes the last part of the source's path as its name and adds the suffix.
    EXPECT_EQ(copy->Name(), "OutlineFill (Instance)");
    EXPECT_EQ(copy->Shader(), ShaderKind::OutlineFill);
    EXPECT_FLOAT_EQ(copy->GetFloat("_OutlineWidth"), 2);
    // Read after the copy was made, so the later comparison covers only the change to the copy.
    const auto before = source.Version();
    copy->SetFloat("_OutlineWidth", 5);
    // The source still holds 2 after the copy was set to 5, so the two do not share their values.
    EXPECT_FLOAT_EQ(source.GetFloat("_OutlineWidth"), 2);
    EXPECT_EQ(source.Version(), before);
    EXPECT_GT(copy->Version(), 1u) << "a change moves the copy's version";
}

using PropertyBlockTest = EngineTest;

TEST_F(PropertyBlockTest, OverridesByIdUntilRemoved) {
    // Values below are set by name and read through this id, which must stand for the same
    // property.
    const int dissolve = ShaderProperty::PropertyToId("_DissolveSlider");
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_DissolveSlider", 0.75f);
    block.SetColor("_Color", Color{1, 0, 0, 1});
    EXPECT_EQ(block.GetFloat(dissolve), 0.75f);
    EXPECT_EQ(block.GetColor(ShaderProperty::PropertyToId("_Color")), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(block.GetFloat(ShaderProperty::PropertyToId("_Color")).has_value()) << "floats and colours are apart";
    block.Remove(dissolve);
    // A removed value reads as absent, not as zero, so a renderer can tell "no override" from an
    // override of 0.
    EXPECT_FALSE(block.GetFloat(dissolve).has_value());
    // Only the float was removed. The colour set earlier still counts.
    EXPECT_FALSE(block.IsEmpty());
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

using ShippedMaterials = EngineTest;

TEST_F(ShippedMaterials, TheOutlineResourcesLoadWithTheirShadersAndDefaults) {
    // This fixture is the plain engine one, so the test registers the types and picks the content
    // root itself.
    Render::RegisterTypes();
    const char* dir = std::getenv("CONTENT_DIR");
    // The environment variable names the content folder. Without it, "content" is looked up
    // relative to the working directory.
    Content::ContentLoader::SetRoot(dir ? dir : "content");
    auto mask = Content::ContentLoader::LoadAsset<Material>("Materials/OutlineMask");
    auto fill = Content::ContentLoader::LoadAsset<Material>("Materials/OutlineFill");
    ASSERT_TRUE(mask && fill);
    EXPECT_EQ(mask->Shader(), ShaderKind::OutlineMask);
    EXPECT_EQ(fill->Shader(), ShaderKind::OutlineFill);
    EXPECT_LT(mask->GetRenderQueue(), fill->GetRenderQueue()) << "every mask is drawn before any fill";
    // A higher queue is drawn later, so together with the check above the order is blended
    // objects, then masks, then fills.
    EXPECT_GT(mask->GetRenderQueue(), RenderQueue::TRANSPARENT);
    EXPECT_EQ(fill->GetColor("_OutlineColor"), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(fill->GetFloat("_OutlineWidth"), 2);
    // The root is shared by the whole process, so it is put back for tests that run after this
    // one.
    Content::ContentLoader::SetRoot(Content::ContentLoader::DefaultRoot());
}

} // namespace
