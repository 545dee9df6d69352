/*
 * Runs the content validator over small trees written to disk and compares the errors it returns.
 * The tests cover a correct tree, a tree with one fault of each kind, a tree the game could not
 * start from, and a directory that does not exist. Validation must also be free of side effects,
 * so the tests compare the live object count, the Awake log and the files themselves around the
 * call.
 */
#include "ContentFixtures.h"

#include "engine/content/Validator.h"

#include <algorithm>
#include <map>

using namespace Engine;
using namespace Engine::Content;
using namespace ContentFixtures;

namespace {

/// Name, size and modification time of every file under a directory.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(const std::string& dir) {
    // A sorted map keyed by path makes two snapshots comparable whatever order the directory is
    // walked in. An added, removed or resized file, or a changed write time, makes them differ.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().string()] = {e.file_size(), e.last_write_time()};
    return out;
}

class ValidatorTest : public ContentTest {
protected:
    // Writes files that refer to one another, so a clean result means every link resolved: the
    // build lists both scenes, Spawner points to Points/North and to the Crate template, and Crate
    // points to its child Lid and to config/Crate. A reference inside a template starts below its
    // root, hence Lid and not Crate/Lid.
    void WriteGoodTree() {
        content.Write("scenes/Build", R"json({"scenes": ["Menu", "Arena"]})json");
        content.Write("scenes/Menu", R"json({"name": "Menu"})json");
        content.Write("scenes/Arena", R"json({"name": "Arena", "objects": [
          {"name": "Spawner", "layer": "Walls", "components": [{"type": "Probe", "fields": {
            "Label": "spawner", "Target": {"ref": "Points/North"}, "Other": {"template": "templates/Crate"}}}]},
          {"name": "Points", "children": [{"name": "North"}]}]})json");
        content.Write("templates/Crate", R"json({"name": "Crate", "layer": "Props", "components": [
          {"type": "Probe", "fields": {"Label": "crate", "Target": {"ref": "Lid"}, "Settings": "config/Crate"}}],
          "children": [{"name": "Lid"}]})json");
        content.Write("config/Crate", R"json({"type": "ProbeSettings", "fields": {"Speed": 2}})json");
        content.Write("anim/Clip", R"json({"frames": [{"t": 0}, {"t": 1}]})json");
        WriteProjectScope();
    }
    /// The template the game makes before its first scene, which a tree must have.
    void WriteProjectScope() { content.Write("templates/ProjectScope", R"json({"name": "ProjectScope"})json"); }
};

TEST_F(ValidatorTest, GoodTreePassesWithoutRunningOrWritingAnything) {
    WriteGoodTree();
    // Both baselines are taken after the tree is written, so the later comparisons see just what
    // validation did.
    const auto before = Snapshot(content.Dir());
    const std::size_t liveBefore = Object::LiveCount();

    const auto errors = ValidateTree(content.Dir());

    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Probe::AwakeLog().empty()) << "validation never calls components back";
    EXPECT_EQ(Object::LiveCount(), liveBefore) << "validation keeps no objects";
    EXPECT_EQ(Snapshot(content.Dir()), before);
}

TEST_F(ValidatorTest, BrokenTreeReportsEveryErrorOnceWithItsFile) {
    // The flag lasts for the whole process, so repeating this test in one run does not register
    // the check a second time.
    static bool checkAdded = false;
    if (!checkAdded) {
        Validator::AddFileCheck("checked/",
                                [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
                                    if (!doc.contains("name")) errors.push_back(file + ": missing \"name\"");
                                });
        checkAdded = true;
    }
    // Replaces the fixture's layer file. Lava is not among the two layers named here, so the
    // ignored pair cannot be resolved.
    content.Write("config/Layers",
                  R"json({"layers": {"Default": 0, "Props": 9}, "ignoreCollisions": [["Props", "Lava"]]})json");
    content.Write("scenes/Build", R"json({"scenes": ["Arena", "Missing"]})json");
    // Object A has an unknown component type. Object B is sound in itself but leads to the broken
    // template, whose fault must be reported under the template's own file and just once, although
    // the scene refers to it too.
    content.Write("scenes/Arena", R"json({"name": "Arena", "objects": [
      {"name": "A", "components": [{"type": "Nope"}]},
      {"name": "B", "components": [{"type": "Probe", "fields": {"Other": {"template": "templates/Broken"}}}]}]})json");
    content.Write("templates/Broken", R"json({"name": "Broken", "components": [
      {"type": "Probe", "fields": {"Target": {"ref": "Nope"}}}]})json");
    // The misspelled Sped stands in for the real field Speed, which the good tree uses.
    content.Write("config/Crate", R"json({"type": "ProbeSettings", "fields": {"Sped": 2}})json");
    content.Write("anim/Clip", R"json({"frames": [{"t": 0, "t": 1}]})json");
    content.Write("data/Table", R"json({"rows": [1, 2,]})json");
    content.Write("checked/Thing", R"json({"kind": 1})json");
    WriteProjectScope();
    const std::size_t liveBefore = Object::LiveCount();

    const auto errors = ValidateTree(content.Dir());

    // These are beginnings of messages, not whole ones, so a message may go on with further
    // detail, such as after the parse error's line number.
    const std::vector<std::string> expected = {
        content.File("config/Layers") + ": field \"ignoreCollisions[0]\": unknown layer \"Lava\"",
        content.File("scenes/Build") + ": field \"scenes[1]\": scene \"Missing\" not found",
        content.File("scenes/Arena") + ": object \"A\", component \"Nope\": unknown component type",
        content.File("templates/Broken") +
            ": object \"Broken\", component \"Probe\", field \"Target\": no object at \"Nope\"",
        content.File("config/Crate") + ": asset \"ProbeSettings\", field \"Sped\": unknown field of ProbeSettings",
        content.File("anim/Clip") + ": field \"frames[0].t\": duplicate key \"t\"",
        content.File("data/Table") + ": parse error at line 1",
        content.File("checked/Thing") + ": missing \"name\"",
    };
    std::string all;
    for (auto& e : errors) all += e + "\n";
    // The equal count rules out extra errors, and the loop below then requires exactly one message
    // for each prefix.
    EXPECT_EQ(errors.size(), expected.size()) << all;
    for (auto& prefix : expected)
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](auto& e) { return e.rfind(prefix, 0) == 0; }), 1)
            << prefix << "\n in:\n"
            << all;
    EXPECT_EQ(Object::LiveCount(), liveBefore);
    EXPECT_TRUE(Probe::AwakeLog().empty());
}

TEST_F(ValidatorTest, WhatTheGameRefusesAtStartIsAnError) {
    // WriteProjectScope is deliberately not called, so this tree has two faults: an empty build
    // list and no ProjectScope template. The assertions also fix their order, the build first.
    content.Write("scenes/Build", R"json({"scenes": []})json");
    const auto errors = ValidateTree(content.Dir());
    std::string all;
    for (auto& e : errors) all += e + "\n";
    ASSERT_EQ(errors.size(), 2u) << all;
    EXPECT_EQ(errors[0].rfind(content.File("scenes/Build") + ": field \"scenes\": the build lists no scene", 0), 0u)
        << all;
    EXPECT_EQ(errors[1].rfind(content.File("templates/ProjectScope") + ": file not found", 0), 0u) << all;
}

TEST_F(ValidatorTest, MissingContentDirectoryIsOneError) {
    const auto errors = ValidateTree(content.Dir() + "/nowhere");
    // A directory that cannot be found must end validation with a single message, without further
    // errors for the files that would have been in it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("content directory not found"), std::string::npos);
}

} // namespace
