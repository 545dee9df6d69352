/*
 * Checks that JSON content becomes the right objects, and that broken content yields an exact
 * error and leaves nothing behind. The tests write files into the fixture's directory, load them
 * through ContentLoader or through a scene load, and then read the objects, the loader's last
 * errors and the log of Awake calls. Loaded templates and assets are cached by path, so a test
 * that rewrites a file has to clear the cache before it loads that path again. The broken inputs
 * form a table that a single test runs through.
 */
#include "ContentFixtures.h"

#include "engine/core/Log.h"

using namespace Engine;
using namespace Engine::Content;
using namespace ContentFixtures;

namespace {

// Covers each way of writing a value that the first tests look at. Reference paths start at the
// template's root, so "Lid/Hinge" is a grandchild, and both "" and "." mean the root itself. The
// layer is given once by name and once by number, and the same asset once as a plain string and
// once as {"asset": path}. The child is inactive and its Probe is disabled, so both states have to
// survive loading.
const char* CRATE_TEMPLATE = R"json({
  "name": "Crate", "layer": "Props", "tag": "Loot",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [{"type": "Probe", "fields": {
    "Count": 3, "Weight": 1.5, "Label": "crate", "Offset": [0, 1, 0], "Mood": "Angry",
    "Target": {"ref": "Lid/Hinge"}, "Other": {"ref": ""}, "Peer": {"ref": "Lid"},
    "Any": {"ref": "Lid", "type": "Probe"},
    "Points": [{"ref": "."}, {"ref": "Lid"}],
    "Settings": "config/Crate",
    "Record": {"Weight": 7, "Anchor": {"ref": "Lid/Hinge"}}
  }}],
  "children": [
    {"name": "Lid", "layer": 12, "active": false, "position": [0, 1, 0],
     "components": [
       {"type": "ProbeMarker"},
       {"type": "Probe", "enabled": false, "fields": {"Label": "lid", "Settings": {"asset": "config/Crate"}}}
     ],
     "children": [{"name": "Hinge"}]}
  ]
})json";

// The label "fast" shows up in the Awake log as "settings=fast", which proves that the asset was
// read before the component was awoken.
const char* CRATE_SETTINGS = R"json({"type": "ProbeSettings", "fields": {"Speed": 4.5, "Label": "fast"}})json";

class ContentLoaderTest : public ContentTest {
protected:
    // Both files are needed, since the template refers to the asset by its path and fails to load
    // without it.
    void WriteCrate() {
        content.Write("templates/Crate", CRATE_TEMPLATE);
        content.Write("config/Crate", CRATE_SETTINGS);
    }
    // Returns null when nothing lies at the path. ProbeOf accepts that null, so a lookup can be
    // chained and checked once at the end.
    static GameObject* Child(GameObject& go, const std::string& path) {
        Transform* t = go.GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    static Probe* ProbeOf(GameObject* go) { return go ? go->GetComponent<Probe>() : nullptr; }
};

TEST_F(ContentLoaderTest, TemplateBuildsItsTreeAndResolvesReferencesToTheRightObjects) {
    WriteCrate();
    GameObject* root = ContentLoader::LoadTemplate("templates/Crate");
    // Prints the first load error when the template is missing, as the null pointer alone would
    // not tell why.
    ASSERT_NE(root, nullptr) << (ContentLoader::LastErrors().empty() ? "" : ContentLoader::LastErrors()[0]);
    EXPECT_TRUE(ContentLoader::LastErrors().empty());
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(root->Name(), "Crate");
    // "Props" is layer 9 in the table that the fixture writes; the child's layer 12 below is given
    // directly as a number.
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(root->Tag(), "Loot");
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_LT(Math::Angle(root->GetTransform().LocalRotation(), Math::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(2));

    GameObject* lid = Child(*root, "Lid");
    GameObject* hinge = Child(*root, "Lid/Hinge");
    ASSERT_TRUE(lid && hinge);
    EXPECT_EQ(lid->Layer(), 12);
    EXPECT_FALSE(lid->ActiveSelf());
    // The mark reaches down to the grandchild, so an object found inside a template can be
    // recognised as part of one.
    EXPECT_TRUE(hinge->IsTemplate());

    Probe* probe = ProbeOf(root);
    Probe* lidProbe = ProbeOf(lid);
    ASSERT_TRUE(probe && lidProbe);
    EXPECT_EQ(probe->Count, 3);
    EXPECT_FLOAT_EQ(probe->Weight, 1.5f);
    EXPECT_EQ(probe->Label, "crate");
    EXPECT_EQ(probe->Offset, Vector3(0, 1, 0));
    EXPECT_EQ(probe->Mood, ProbeMood::Angry);
    EXPECT_EQ(probe->Target.Get(), &hinge->GetTransform());
    EXPECT_EQ(probe->Other.Get(), root) << "the empty path is the template root";
    EXPECT_EQ(probe->Peer.Get(), lidProbe) << "a component reference finds the first component of its type";
    // The handle is of the base type Component, which the child's ProbeMarker would satisfy too.
    // The type name in the reference makes it skip the marker and take the Probe.
    EXPECT_EQ(probe->Any.Get(), lidProbe) << "a reference's \"type\" picks the component of that registered type";
    ASSERT_EQ(probe->Points.size(), 2u);
    EXPECT_EQ(probe->Points[0].Get(), &root->GetTransform());
    EXPECT_EQ(probe->Points[1].Get(), &lid->GetTransform());
    EXPECT_EQ(probe->Record.Weight, 7);
    EXPECT_EQ(probe->Record.Anchor.Get(), &hinge->GetTransform());
    EXPECT_FALSE(lidProbe->Enabled());

    ASSERT_NE(probe->Settings, nullptr);
    EXPECT_FLOAT_EQ(probe->Settings->Speed, 4.5f);
    EXPECT_EQ(probe->Settings->Name(), "config/Crate");
    // Two components refer to this asset, yet it was loaded, and told so, once.
    EXPECT_EQ(probe->Settings->LoadedCalls, 1);
    EXPECT_EQ(lidProbe->Settings, probe->Settings) << "an asset is loaded once per path and shared";
    EXPECT_TRUE(Probe::AwakeLog().empty()) << "templates are never called back";

    // A second load returns the very same object. Code that changes a loaded template therefore
    // changes it for all later users.
    EXPECT_EQ(ContentLoader::LoadTemplate("templates/Crate"), root);
    EXPECT_EQ(ContentLoader::LoadAsset<ProbeSettings>("config/Crate"), probe->Settings);
}

TEST_F(ContentLoaderTest, InstantiatedTemplatePointsInsideTheCopyAndSharesAssets) {
    WriteCrate();
    GameObject* source = ContentLoader::LoadTemplate("templates/Crate");
    ASSERT_NE(source, nullptr);
    // Instantiating has to redirect handles that point inside the template to the matching objects
    // of the copy, including those in lists and nested records. Assets are not part of the tree,
    // so both sides go on sharing them.
    GameObject* copy = SceneManager::Instantiate(*source);

    EXPECT_EQ(copy->Name(), "Crate(Clone)");
    EXPECT_FALSE(copy->IsTemplate());
    GameObject* lid = Child(*copy, "Lid");
    GameObject* hinge = Child(*copy, "Lid/Hinge");
    ASSERT_TRUE(lid && hinge);
    Probe* probe = ProbeOf(copy);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Target.Get(), &hinge->GetTransform());
    EXPECT_EQ(probe->Other.Get(), copy);
    EXPECT_EQ(probe->Peer.Get(), ProbeOf(lid));
    EXPECT_EQ(probe->Points[1].Get(), &lid->GetTransform());
    EXPECT_EQ(probe->Record.Anchor.Get(), &hinge->GetTransform());
    EXPECT_EQ(probe->Settings, ProbeOf(source)->Settings);
    // Compares with the source's own hinge. A copy step that redirected handles in the source by
    // mistake would pass the checks above and fail here.
    EXPECT_EQ(ProbeOf(source)->Target.Get(), &Child(*source, "Lid/Hinge")->GetTransform())
        << "the template is untouched";
    // Only the active part of the copy is awoken: the lid was saved inactive.
    EXPECT_EQ(Probe::AwakeLog(), (std::vector<std::string>{"crate target=Hinge peer=lid settings=fast"}));
}

TEST_F(ContentLoaderTest, SceneIsBuiltAndResolvedBeforeTheFirstCreationCall) {
    WriteCrate();
    // The build list has to be written before the scene source is installed, as the scene names
    // are expected to be known right after that call.
    content.Write("scenes/Build", R"json({"scenes": ["Menu", "Arena"]})json");
    content.Write("scenes/Menu", R"json({"name": "Menu", "objects": []})json");
    // Alpha and Beta's child refer to each other, so no order of creation could satisfy both while
    // building. References can be resolved only after the whole scene exists.
    content.Write("scenes/Arena", R"json({"name": "Arena", "objects": [
      {"name": "Alpha", "components": [{"type": "Probe", "fields": {
        "Label": "alpha", "Target": {"ref": "Beta"}, "Peer": {"ref": "Beta/Inner"},
        "Settings": "config/Crate", "Other": {"template": "templates/Crate"}}}]},
      {"name": "Beta", "position": [0, 0, 5], "children": [
        {"name": "Inner", "components": [{"type": "Probe", "fields": {
          "Label": "inner", "Target": {"ref": "Alpha"}, "Peer": {"ref": "Alpha"}}}]}]}
    ]})json");
    ContentLoader::InstallSceneSource();
    EXPECT_EQ(SceneManager::BuildScenes(), (std::vector<std::string>{"Menu", "Arena"}));

    Scene& scene = SceneManager::LoadSceneNow("Arena");
    EXPECT_TRUE(ContentLoader::LastErrors().empty());
    // The index is the position in the build list, where "Menu" is 0 and "Arena" is 1.
    EXPECT_EQ(scene.BuildIndex(), 1);
    auto roots = scene.RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Alpha");
    EXPECT_EQ(roots[1]->Name(), "Beta");
    EXPECT_FALSE(roots[0]->IsTemplate());
    EXPECT_EQ(roots[1]->GetTransform().Position(), Vector3(0, 0, 5));
    // Alpha wakes first and already sees Beta's child with its fields read.
    EXPECT_EQ(Probe::AwakeLog(), (std::vector<std::string>{"alpha target=Beta peer=inner settings=fast",
                                                           "inner target=Alpha peer=alpha settings=none"}));
    // A template reference in a scene gives the cached template itself and not an instance of it.
    EXPECT_EQ(ProbeOf(roots[0])->Other.Get(), ContentLoader::LoadTemplate("templates/Crate"));
}

TEST_F(ContentLoaderTest, BrokenRootObjectIsLeftOutOfItsScene) {
    content.Write("scenes/Build", R"json({"scenes": ["Arena"]})json");
    // The error sits in a grandchild of the scene. The whole root object "Bad" is dropped with it,
    // while "Good" beside it is kept.
    content.Write("scenes/Arena", R"json({"name": "Arena", "objects": [
      {"name": "Good", "components": [{"type": "Probe", "fields": {"Label": "good"}}]},
      {"name": "Bad", "children": [{"name": "Leaf", "components": [{"type": "Probe", "fields": {"Count": "x"}}]}]}
    ]})json");
    ContentLoader::InstallSceneSource();
    // Created before the load, so that it sees what the load writes to the log.
    LogCapture log;
    Scene& scene = SceneManager::LoadSceneNow("Arena");

    auto roots = scene.RootObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "Good");
    ASSERT_EQ(ContentLoader::LastErrors().size(), 1u);
    EXPECT_EQ(ContentLoader::LastErrors()[0],
              content.File("scenes/Arena") +
                  ": object \"Bad/Leaf\", component \"Probe\", field \"Count\": expected a number");
    EXPECT_TRUE(log.Contains(ContentLoader::LastErrors()[0], LogLevel::Error));
    EXPECT_EQ(Probe::AwakeLog(), (std::vector<std::string>{"good target=none peer=none settings=none"}));
}

TEST_F(ContentLoaderTest, CachedContentIsRebuiltAfterTheSceneIsReset) {
    WriteCrate();
    content.Write("config/Spawner",
                  R"json({"type": "ProbeSettings", "fields": {"Prefab": {"template": "templates/Crate"}}})json");
    // This pointer keeps the old asset alive through the reset. Its handle then refers to a
    // destroyed template, and that is the state the cache has to notice.
    auto spawner = ContentLoader::LoadAsset<ProbeSettings>("config/Spawner");
    ASSERT_TRUE(spawner && spawner->Prefab);

    SceneManager::Reset(); // destroys every template

    GameObject* crate = ContentLoader::LoadTemplate("templates/Crate");
    ASSERT_NE(crate, nullptr);
    // Guards against the cache handing out the address of a template that the reset has destroyed.
    EXPECT_TRUE(IsAlive(crate));
    auto reloaded = ContentLoader::LoadAsset<ProbeSettings>("config/Spawner");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Prefab.Get(), crate) << "an asset holding a destroyed template is read again";
}

TEST_F(ContentLoaderTest, TypedAssetLoadOfAnotherTypeIsAnError) {
    content.Write("config/Crate", CRATE_SETTINGS);
    // The file itself is valid. The mismatch is with the type asked for in code, so the message
    // names the file, the path and that type.
    EXPECT_EQ(ContentLoader::LoadAsset<OtherSettings>("config/Crate"), nullptr);
    ASSERT_EQ(ContentLoader::LastErrors().size(), 1u);
    EXPECT_EQ(ContentLoader::LastErrors()[0],
              content.File("config/Crate") + ": asset \"config/Crate\" is not a OtherSettings");
}

/// Settings whose checks refuse a negative speed and only flag an empty label.
class CheckedSettings : public Asset {
public:
    float Speed = 0;
    std::string Label;
    static void Reflect(TypeBuilder<CheckedSettings>& b) {
        b.Field("Speed", &CheckedSettings::Speed).Field("Label", &CheckedSettings::Label);
    }
    // Looks at the values after the fields are read. An error through FieldError makes the load
    // return null; a flaw through FieldFlaw is reported in the same form, but the asset is still
    // returned.
    static void Check(const CheckedSettings& self, ILoadContext& ctx) {
        if (self.Speed < 0) FieldError(ctx, "Speed", "must not be negative");
        if (self.Label.empty()) FieldFlaw(ctx, "Label", "is empty");
    }
};

TEST_F(ContentLoaderTest, AFlawIsReportedAtItsFieldButTheAssetStillLoadsWhereAnErrorRefusesIt) {
    // The registry lives as long as the process, so this guard keeps a repeated run of the test
    // from registering the type and its check twice.
    static bool registered = false;
    if (!registered) {
        AddValueCheck<CheckedSettings>(TypeRegistry::RegisterAsset<CheckedSettings>("CheckedSettings"),
                                       CheckedSettings::Check);
        registered = true;
    }
    struct Case {
        const char* Fields;
        // Kept apart from Error because the middle case has both: the asset loads and one message
        // is reported.
        bool Loads;
        std::string Error;
    };
    const std::string at = ": asset \"CheckedSettings\", field ";
    const std::vector<Case> cases = {
        {R"("Speed": 1, "Label": "ok")", true, ""},
        {R"("Speed": 1, "Label": "")", true, at + "\"Label\": is empty"},
        {R"("Speed": -1, "Label": "ok")", false, at + "\"Speed\": must not be negative"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Fields);
        // A path of its own for each case, so no case gets the cached asset of the one before.
        const std::string path = "config/Checked" + std::to_string(i);
        content.Write(path, std::string(R"({"type": "CheckedSettings", "fields": {)") + cases[i].Fields + "}}");
        LogCapture log;
        auto asset = ContentLoader::LoadAsset<CheckedSettings>(path);
        EXPECT_EQ(asset != nullptr, cases[i].Loads);
        if (cases[i].Error.empty()) {
            EXPECT_TRUE(ContentLoader::LastErrors().empty());
            // Without an expected message there is nothing to compare, and the checks below would
            // fail on the empty list.
            continue;
        }
        ASSERT_EQ(ContentLoader::LastErrors().size(), 1u);
        EXPECT_EQ(ContentLoader::LastErrors()[0], content.File(path) + cases[i].Error);
        EXPECT_TRUE(log.Contains(cases[i].Error, LogLevel::Error)) << "a running game logs it";
    }
}

// ---- broken inputs ------------------------------------------------------------------------------

/// A template "T" whose child "Child" carries a Probe with these fields.
std::string ProbeTemplate(const std::string& fields) {
    // The Probe sits on a child so that errors have to show a path of two names, "T/Child".
    // References still start at "T", which is why a case that looks below the child writes
    // "Child/Nope".
    return R"json({"name": "T", "children": [{"name": "Child", "components": [{"type": "Probe", "fields": {)json" +
           fields + "}}]}]}";
}

// One faulty input with its expected message. Files holds further content as pairs of path and
// text, for faults that lie in an asset or only show when a second file is read.
struct BrokenCase {
    const char* Name;
    std::string Template;
    std::vector<std::pair<std::string, std::string>> Files;
    /// The content path of the file the error names, and the start of the text after "<file>: ".
    std::string ErrorFile;
    // Compared as a prefix only, so a case can leave out a tail such as a parser's column number
    // or a very long object path.
    std::string Error;
};

// Shared start of the messages about the component that ProbeTemplate writes.
const std::string AT_PROBE = "object \"T/Child\", component \"Probe\", ";

/// A template "T" over a chain of `depth` more objects named "Link".
std::string DeepTemplate(int depth) {
    // Builds the text from the inside out: it starts with the innermost object and wraps it depth
    // - 1 times, then once more in "T". DeepTemplate(2) therefore gives T, Link, Link, which is
    // three levels.
    std::string text = R"({"name": "Link"})";
    for (int i = 1; i < depth; ++i) text = R"({"name": "Link", "children": [)" + text + "]}";
    return R"({"name": "T", "children": [)" + text + "]}";
}

// Each entry carries a single fault, because the test demands exactly one error per case. An entry
// with two faults would fail on the count before its message is compared. To add a case, give the
// template, any further files, the path of the file at fault and the start of the message.
std::vector<BrokenCase> BrokenCases() {
    // Some numbers are chosen to lie just beyond a limit. 4294967297 is 2^32 + 1, which would wrap
    // to 1 in 32 bits, and 1e39 exceeds the largest float of about 3.4e38. In the case with a
    // parent's position, 9000 and 2000 raise no error by themselves, but their sum of 11000 lies
    // outside the bounds. In the asset cycle, A leads to B and B back to A, so the error belongs
    // to config/B, where the circle closes.
    return {
        {"wrong value type",
         ProbeTemplate(R"("Count": "three")"),
         {},
         "templates/T",
         AT_PROBE + "field \"Count\": expected a number"},
        {"unknown field",
         ProbeTemplate(R"("Cuont": 3)"),
         {},
         "templates/T",
         AT_PROBE + "field \"Cuont\": unknown field of Probe"},
        {"unknown component type",
         R"({"name": "T", "components": [{"type": "Prob"}]})",
         {},
         "templates/T",
         "object \"T\", component \"Prob\": unknown component type"},
        {"missing reference target",
         ProbeTemplate(R"("Target": {"ref": "Child/Nope"})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Target\": no object at \"Child/Nope\""},
        {"reference to an object without the wanted component",
         ProbeTemplate(R"("Peer": {"ref": "."})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Peer\": object \".\" has no Probe"},
        {"reference with an unknown type name",
         ProbeTemplate(R"("Any": {"ref": ".", "type": "Nope"})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Any\": \"type\" of a reference must name a registered component type"},
        {"duplicate field key",
         ProbeTemplate(R"("Count": 1, "Count": 2)"),
         {},
         "templates/T",
         AT_PROBE + "field \"Count\": duplicate key \"Count\""},
        {"duplicate key of a nested object",
         R"({"name": "T", "children": [{"name": "Child", "layer": 0, "layer": 1}]})",
         {},
         "templates/T",
         "object \"T/Child\", field \"layer\": duplicate key \"layer\""},
        {"malformed JSON", "{\"name\": \"T\",\n \"children\": [}", {}, "templates/T", "parse error at line 2, column"},
        {"missing asset file",
         ProbeTemplate(R"("Settings": "config/Missing")"),
         {},
         "templates/T",
         AT_PROBE + "field \"Settings\": asset \"config/Missing\" not found"},
        {"missing template file",
         ProbeTemplate(R"("Other": {"template": "templates/Nope"})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Other\": template \"templates/Nope\" not found"},
        {"asset type mismatch",
         ProbeTemplate(R"("Settings": "config/Wrong")"),
         {{"config/Wrong", R"({"type": "OtherSettings", "fields": {"Value": 1}})"}},
         "templates/T",
         AT_PROBE + "field \"Settings\": asset \"config/Wrong\" is not of the field's type"},
        {"unknown layer name",
         R"({"name": "T", "layer": "Lava"})",
         {},
         "templates/T",
         "object \"T\", field \"layer\": unknown layer \"Lava\""},
        {"bad list item",
         ProbeTemplate(R"("Points": [{"ref": "."}, 5])"),
         {},
         "templates/T",
         AT_PROBE + "field \"Points[1]\": expected {\"ref\": path} or {\"template\": path}"},
        {"bad record field",
         ProbeTemplate(R"("Record": {"Weight": "heavy"})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Record.Weight\": expected a number"},
        {"object without a name",
         R"({"name": "T", "children": [{"tag": "x"}]})",
         {},
         "templates/T",
         "object \"T/?\", field \"name\": missing"},
        {"template that refers to itself",
         ProbeTemplate(R"("Other": {"template": "templates/T"})"),
         {},
         "templates/T",
         AT_PROBE + "field \"Other\": reference cycle: templates/T -> templates/T"},
        {"malformed asset",
         ProbeTemplate(R"("Settings": "config/Broken")"),
         {{"config/Broken", R"({"type": "ProbeSettings", "fields": {"Speed": }})"}},
         "config/Broken",
         "parse error at line 1"},
        {"unknown asset field",
         ProbeTemplate(R"("Settings": "config/C")"),
         {{"config/C", R"({"type": "ProbeSettings", "fields": {"Sped": 1}})"}},
         "config/C",
         "asset \"ProbeSettings\", field \"Sped\": unknown field of ProbeSettings"},
        {"unknown asset type",
         ProbeTemplate(R"("Settings": "config/D")"),
         {{"config/D", R"({"type": "Nope"})"}},
         "config/D",
         "asset \"Nope\", field \"type\": unknown asset type \"Nope\""},
        {"whole number beyond its field",
         ProbeTemplate(R"("Count": 4294967297)"),
         {},
         "templates/T",
         AT_PROBE + "field \"Count\": number 4294967297 is out of range"},
        {"number beyond a float",
         ProbeTemplate(R"("Weight": 1e39)"),
         {},
         "templates/T",
         AT_PROBE + "field \"Weight\": number 1e+39 is out of range"},
        {"vector beyond a float",
         ProbeTemplate(R"("Offset": [0, -1e39, 0])"),
         {},
         "templates/T",
         AT_PROBE + "field \"Offset\": number -1e+39 is out of range"},
        {"position outside the world",
         R"({"name": "T", "children": [{"name": "Far", "position": [0, 0, 20000]}]})",
         {},
         "templates/T",
         "object \"T/Far\", field \"position\": lies outside the world's bounds"},
        {"position outside the world by its parent's",
         R"({"name": "T", "position": [9000, 0, 0], "children": [{"name": "Far", "position": [2000, 0, 0]}]})",
         {},
         "templates/T",
         "object \"T/Far\", field \"position\": lies outside the world's bounds"},
        {"objects nested too deep", DeepTemplate(3000), {}, "templates/T", "object \"T/Link/Link/Link"},
        {"asset cycle",
         ProbeTemplate(R"("Settings": "config/A")"),
         {{"config/A", R"({"type": "ProbeSettings", "fields": {"Next": "config/B"}})"},
          {"config/B", R"({"type": "ProbeSettings", "fields": {"Next": "config/A"}})"}},
         "config/B",
         "asset \"ProbeSettings\", field \"Next\": reference cycle: config/A -> config/B -> config/A"},
    };
}

TEST_F(ContentLoaderTest, EachBrokenInputYieldsNothingAndOneErrorNamingFileObjectAndField) {
    for (const BrokenCase& c : BrokenCases()) {
        SCOPED_TRACE(c.Name);
        content.Write("templates/T", c.Template);
        for (auto& [path, text] : c.Files) content.Write(path, text);
        // All cases use the path "templates/T", and the cache would otherwise answer with earlier
        // content. It also has to come before the count below, so that objects freed by clearing
        // do not distort the comparison.
        ContentLoader::ClearCache();
        const std::size_t liveBefore = Object::LiveCount();
        LogCapture log;

        EXPECT_EQ(ContentLoader::LoadTemplate("templates/T"), nullptr);

        const auto& errors = ContentLoader::LastErrors();
        // An ASSERT leaves the whole test, so the cases after a wrong count do not run.
        // SCOPED_TRACE adds the case's name to the failure.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0] + " / " + errors.back());
        // The file named is the one that holds the fault, which may be an asset and not the
        // template that was asked for.
        const std::string expected = content.File(c.ErrorFile) + ": " + c.Error;
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << errors[0];
        EXPECT_TRUE(log.Contains(errors[0], LogLevel::Error));
        // The count covers all live engine objects, so a half-built tree that was merely forgotten
        // would show up here.
        EXPECT_EQ(Object::LiveCount(), liveBefore) << "nothing of a broken template is kept";
        EXPECT_TRUE(Probe::AwakeLog().empty());
    }
}

TEST_F(ContentLoaderTest, NestingIsRefusedBelowTheLimitWithTheObjectsPath) {
    // T and its chain: the deepest object of the limit keeps its children field unread.
    content.Write("templates/T", DeepTemplate(SceneManager::MAX_HIERARCHY_DEPTH));
    ASSERT_EQ(ContentLoader::LoadTemplate("templates/T"), nullptr);
    ASSERT_EQ(ContentLoader::LastErrors().size(), 1u);
    const std::string& error = ContentLoader::LastErrors()[0];
    std::string path = "T";
    // Starts at 1 because "T" already counts as the first level.
    for (int i = 1; i < SceneManager::MAX_HIERARCHY_DEPTH; ++i) path += "/Link";
    EXPECT_EQ(error, content.File("templates/T") + ": object \"" + path +
                         "\", field \"children\": objects nested deeper than " +
                         std::to_string(SceneManager::MAX_HIERARCHY_DEPTH) + " levels");

    // One link fewer makes the tree exactly as deep as the limit, so the two halves of the test
    // pin the border from both sides. The file is rewritten under the same path, hence the cleared
    // cache.
    content.Write("templates/T", DeepTemplate(SceneManager::MAX_HIERARCHY_DEPTH - 1));
    ContentLoader::ClearCache();
    EXPECT_NE(ContentLoader::LoadTemplate("templates/T"), nullptr) << "the limit itself loads";
}

TEST_F(ContentLoaderTest, BrokenFileIsReportedOncePerLoadHoweverOftenItIsReferred) {
    content.Write("config/Broken", R"({"type": "ProbeSettings", "fields": {"Speed": "fast"}})");
    // Both components ask for the same faulty asset within one load. The failure has to be
    // remembered for the rest of that load, or the second reference would report it again.
    content.Write("templates/T", R"json({"name": "T", "components": [
      {"type": "Probe", "fields": {"Settings": "config/Broken"}},
      {"type": "Probe", "fields": {"Settings": "config/Broken"}}]})json");
    EXPECT_EQ(ContentLoader::LoadTemplate("templates/T"), nullptr);
    ASSERT_EQ(ContentLoader::LastErrors().size(), 1u);
    // The message names the asset's file and field. The template adds no error of its own for the
    // reference that failed because of it.
    EXPECT_EQ(ContentLoader::LastErrors()[0],
              content.File("config/Broken") + ": asset \"ProbeSettings\", field \"Speed\": expected a number");
}

} // namespace
