/*
 * Tries the include checker on small source trees written to disk and on graph texts held in
 * strings. The fixture writes a tree that obeys its declared graph, a test adds a file to it, and
 * the errors from CheckTree are compared with the expected text. The last tests need no tree and
 * call ParseGraph and FindCycle directly. Messages are compared as text, so rewording one in the
 * tool means changing it here.
 */
#include "IncludeGraph.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace Tools::IncludeGraph;
namespace fs = std::filesystem;

namespace {

/// A small engine tree in a fresh temporary folder: core at the bottom, scene on core, physics on scene,
/// ui on scene.
class IncludeGraphTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTree(); }
    void TearDown() override { fs::remove_all(_root); }

    void MakeTree() {
        // The process id keeps test processes running at the same time out of each other's
        // folders; tests within one process reuse the same path.
        _root = fs::temp_directory_path() / ("include_graph_test_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        std::vector<std::string> errors;
        // ui declares scene but not core, although scene itself uses core: a use has to be
        // declared directly, and a case below relies on that.
        _graph = ParseGraph("core:\nscene: core\nphysics: core scene\nui: scene\n", "graph.txt", errors);
        EXPECT_TRUE(errors.empty());
        Write("core/Math.h", "#pragma once\n");
        Write("scene/Object.h", "#pragma once\n#include \"engine/core/Math.h\"\n");
        Write("physics/Rigidbody.h", "#pragma once\n#include \"engine/scene/Object.h\"\n#include \"detail/World.h\"\n");
        // This header and Rigidbody.h include each other by relative paths. Both belong to
        // physics, so neither include is an edge of the graph, and the loop between them is no
        // error.
        Write("physics/detail/World.h", "#pragma once\n#include <vector>\n#include \"../Rigidbody.h\"\n");
        Write("ui/Canvas.h", "#pragma once\n#include \"engine/scene/Object.h\"\n");
    }

    void Write(const std::string& path, const std::string& text) {
        const fs::path file = Engine() / path;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // CheckTree reads it.
        std::ofstream(file) << text;
    }
    fs::path Engine() const { return _root / "engine"; }

    fs::path _root;
    Graph _graph;
};

// The baseline for the other tree tests: with no errors here, whatever they report comes from the
// file they add.
TEST_F(IncludeGraphTest, ATreeThatKeepsToItsDeclaredUsesPasses) {
    EXPECT_EQ(CheckTree(Engine(), _graph), std::vector<std::string>{});
}

TEST_F(IncludeGraphTest, EveryIncludeOutsideTheDeclaredUsesIsReportedWithItsFileLineAndEdge) {
    struct Case {
        const char* Name;
        const char* File;
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"a back edge down the graph", "scene/Scene.cpp",
         "#include \"engine/scene/Object.h\"\n#include \"engine/physics/Rigidbody.h\"\n",
         "engine/scene/Scene.cpp:2: scene includes physics (engine/physics/Rigidbody.h), but scene may use only: core"},
        {"a facility reached only through another", "ui/Image.h", "#pragma once\n\n#include \"engine/core/Math.h\"\n",
         "engine/ui/Image.h:3: ui includes core (engine/core/Math.h), but ui may use only: scene"},
        {"an angle-bracket include", "core/Log.h", "  #  include <engine/scene/Object.h>\n",
         "engine/core/Log.h:1: core includes scene (engine/scene/Object.h), but core may use only: nothing"},
        {"a relative include leaving the folder", "physics/detail/Shapes.cpp", "#include \"../../ui/Canvas.h\"\n",
         "engine/physics/detail/Shapes.cpp:1: physics includes ui (engine/ui/Canvas.h), but physics may use only: core "
         "scene"},
        {"a header of no facility", "scene/Loader.cpp", "#include \"engine/Config.h\"\n", ""},
    };
    for (const Case& c : cases) {
        // Rebuilds the tree so the previous case's file is gone; its error would otherwise be
        // reported again and break the count of one.
        MakeTree();
        Write(c.File, c.Text);
        const auto errors = CheckTree(Engine(), _graph);
        if (*c.Error == '\0') {
            EXPECT_TRUE(errors.empty()) << c.Name << ": " << (errors.empty() ? "" : errors[0]);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.Name;
        // Cuts the message at " (declare", leaving its closing hint uncompared. Without that hint
        // find() returns npos and substr() keeps the whole message.
        EXPECT_EQ(errors[0].substr(0, errors[0].find(" (declare")), c.Error) << c.Name;
    }
}

TEST_F(IncludeGraphTest, CommentedIncludesAndOtherLibrariesAreNotUses) {
    // core may use nothing, so the commented include of ui would be an error if it were counted.
    Write("core/Log.cpp", "// #include \"engine/ui/Canvas.h\"\n#include <nlohmann/json.hpp>\n#include \"Log.h\"\n");
    EXPECT_EQ(CheckTree(Engine(), _graph), std::vector<std::string>{});
}

TEST_F(IncludeGraphTest, AFolderThatIsNoDeclaredFacilityIsReported) {
    // The include of core adds no second error: an undeclared folder is reported once, as a
    // folder.
    Write("net/Http.cpp", "#include \"engine/core/Math.h\"\n");
    const auto errors = CheckTree(Engine(), _graph);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "engine/net: the folder is not a facility declared in engine/CMakeLists.txt");
}

TEST(IncludeGraphFileTest, MalformedGraphLinesNameTheFileAndLine) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {"core:\nno colon here\n", "g.txt:2: expected \"facility: used used ...\""},
        {"core:\ncore: scene\n", "g.txt:2: facility \"core\" is declared twice"},
        {"core: nav\n", "g.txt:1: facility \"core\" uses \"nav\", which is not declared"},
        {"# comment\ncore: core\n", "g.txt:2: facility \"core\" uses itself"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ParseGraph(c.Text, "g.txt", errors);
        ASSERT_EQ(errors.size(), 1u) << c.Text;
        EXPECT_EQ(errors[0], c.Error);
    }
}

TEST(IncludeGraphFileTest, ACycleOfDeclaredUsesIsFoundAndNamed) {
    std::vector<std::string> errors;
    const Graph acyclic = ParseGraph("core:\nscene: core\ncontent: core scene\n", "g.txt", errors);
    EXPECT_EQ(FindCycle(acyclic), "");
    // di leads into the loop through scene but nothing leads back to it, so the cycle named below
    // must leave it out. content also uses scene a line before scene is declared, which the parser
    // has to accept.
    const Graph knot = ParseGraph("core:\ndi: core scene\ncontent: core scene\nscene: core content\n", "g.txt", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(FindCycle(knot), "content -> scene -> content");
}

} // namespace
