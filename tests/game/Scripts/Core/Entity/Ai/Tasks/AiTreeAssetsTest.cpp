// The shipped behaviour trees of every AI kind: each loads valid against the registered leaf tasks and
// declares, with the right types, the variables the game's code writes by name.
#include "Scripts/GameTypes.h"

#include "engine/bt/TreeAsset.h"
#include "engine/content/ContentLoader.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// Runs one parameterised test over a table that pairs each tree's path with the variable names and
// types it must declare. The game's types are registered before any tree is loaded, because a tree
// is checked against the registered leaf tasks. The asset must be valid and leave no loader errors
// before its variables are looked up by name. Variables that a tree declares beyond its list are
// not examined.
struct TreeCase {
    const char* path;
    std::vector<std::pair<const char*, const char*>> written; ///< name, type
    friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.path; }
};

// Shared by the three head trees in the table, so an entry added here becomes a requirement on
// each of them.
const std::vector<std::pair<const char*, const char*>> HEAD_VARIABLES = {
    {"AiTarget", "IAiTarget"}, {"MoveSpeed", "float"}, {"RigProvider", "IRigProvider"},
    {"InDrag", "bool"},        {"InBossRoom", "bool"}, {"AiItems", "AiItemList"}};

class AiTreeAssetsTest : public EngineTest, public ::testing::WithParamInterface<TreeCase> {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        const char* dir = std::getenv("CONTENT_DIR");
        // Without CONTENT_DIR the path is relative, so the test then depends on the working
        // directory.
        Content::ContentLoader::SetRoot(dir ? dir : "content");
    }
};

TEST_P(AiTreeAssetsTest, LoadsValidAndDeclaresWhatCodeWrites) {
    const TreeCase& c = GetParam();
    auto asset = Content::ContentLoader::LoadAsset<Bt::TreeAsset>(c.path);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->Valid());
    EXPECT_TRUE(Content::ContentLoader::LastErrors().empty());
    for (const auto& [name, type] : c.written) {
        const Bt::VariableDeclaration* declared = asset->FindVariable(name);
        // Fatal because the next line dereferences the declaration, so only the first absent name
        // of a tree is reported.
        ASSERT_NE(declared, nullptr) << name;
        EXPECT_EQ(declared->Type->Name, type) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAiKind, AiTreeAssetsTest,
    ::testing::Values(
        TreeCase{"data/ai/trees/AiCharacterTree",
                 {{"AiTarget", "IAiTarget"}, {"binded", "bool"}, {"speed", "float"}, {"RigProvider", "IRigProvider"}}},
        TreeCase{"data/ai/trees/HungryHeadTree", HEAD_VARIABLES},
        TreeCase{"data/ai/trees/SpiderHeadTree", HEAD_VARIABLES}, TreeCase{"data/ai/trees/JetHeadTree", HEAD_VARIABLES},
        TreeCase{"data/ai/trees/JetBombTree", {{"AiTarget", "IAiTarget"}}}));

} // namespace
