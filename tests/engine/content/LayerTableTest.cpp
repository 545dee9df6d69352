/*
 * Checks the table that ties layer names to indices and records which pairs of layers collide. One
 * test reads the default Layers.json from disk, two parse JSON held in the test, and the last asks
 * for the shared table that belongs to the current content root. A read either fills the table or
 * returns false with messages and leaves it untouched, so the tests look at the table after
 * failures as well as after successes.
 */
#include "ContentFixtures.h"

#include "engine/content/JsonReader.h"
#include "engine/scene/Layers.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace Engine::Content;
using namespace ContentFixtures;

namespace {

using LayerTableTest = EngineTest;

TEST_F(LayerTableTest, GameLayersHaveTheirIndicesAndACharacterIgnoresItsOwnRagdoll) {
    const std::string file = ContentLoader::DefaultRoot() + "/config/Layers.json";
    LayerTable table;
    std::vector<std::string> errors;
    ASSERT_TRUE(ContentLoader::ReadLayersFile(file, table, errors)) << (errors.empty() ? file : errors[0]);

    // Indices 3, 6 and 7 are absent from this list, so the test makes no demand on them. Each pair
    // is checked in both directions, name to index and back.
    const std::vector<std::pair<std::string, int>> layers = {
        {"Default", 0},  {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},       {"Character", 8},     {"Ragdoll", 9},        {"Weapons", 10},
        {"Objects", 11}, {"Environment", 12},  {"Heads", 13},         {"OnlyRaycast", 14}};
    for (auto& [name, index] : layers) {
        EXPECT_EQ(table.NameToLayer(name), index) << name;
        EXPECT_EQ(table.LayerToName(index), name);
    }
    const int character = table.NameToLayer("Character");
    EXPECT_FALSE(table.ShouldCollide(character, table.NameToLayer("Ragdoll")));
    EXPECT_TRUE(table.ShouldCollide(character, table.NameToLayer("Environment")));
    EXPECT_TRUE(table.ShouldCollide(table.NameToLayer("Ragdoll"), table.NameToLayer("Ragdoll")));
    // The literal 14 is the index of OnlyRaycast checked above. The loop includes layer 14 itself,
    // so two objects on that layer must not collide either.
    for (int l = 0; l < LayerTable::LAYER_COUNT; ++l) EXPECT_FALSE(table.ShouldCollide(14, l)) << "raycast-only layer";
    for (int a = 0; a < LayerTable::LAYER_COUNT; ++a)
        for (int b = 0; b < LayerTable::LAYER_COUNT; ++b)
            ASSERT_EQ(table.ShouldCollide(a, b), table.ShouldCollide(b, a)) << a << " " << b;
}

TEST_F(LayerTableTest, MaskSetsKnownLayersOnlyAndEveryNameLookupIsCounted) {
    LayerTable table;
    std::vector<std::string> errors;
    ASSERT_TRUE(table.Read(Json::parse(R"({"layers": {"Default": 0, "Character": 8, "Heads": 13, "Top": 31}})"),
                           "Layers.json", errors));
    // Zeroes the counter so that the totals below cover just the calls made from here on, whatever
    // the read added.
    table.ResetLookupCount();

    // The unknown name adds no bit but still counts as a lookup: 256 for bit 8 plus 8192 for bit
    // 13 gives 8448 after three lookups.
    EXPECT_EQ(table.GetMask({"Character", "Nope", "Heads"}), (1 << 8) | (1 << 13));
    EXPECT_EQ(table.LookupCount(), 3u);
    EXPECT_EQ(table.GetMask({}), 0);
    // The shift is done on an unsigned one because bit 31 is the sign bit of an int. The resulting
    // mask is a negative number.
    EXPECT_EQ(table.GetMask({"Top"}), static_cast<int>(1u << 31));
    EXPECT_EQ(table.NameToLayer("Nope"), -1);
    EXPECT_EQ(table.NameToLayer(""), -1) << "unnamed slots are not found by the empty name";
    // Three lookups from the first mask, none from the empty list, one for Top and two failed
    // NameToLayer calls make six.
    EXPECT_EQ(table.LookupCount(), 6u);
    EXPECT_EQ(table.LayerToName(3), "");
    // Index 3 is in range but unnamed, while 32 is past the last layer. Both give an empty name.
    EXPECT_EQ(table.LayerToName(32), "");
    EXPECT_FALSE(table.ShouldCollide(0, 32));

    // The pair is switched off in one order and read in the other, then switched on the opposite
    // way round, so a write that updated one side of the matrix would fail here.
    table.SetCollision(8, 13, false);
    EXPECT_FALSE(table.ShouldCollide(13, 8));
    EXPECT_EQ(table.CollisionMask(8) & (1u << 13), 0u);
    table.SetCollision(13, 8, true);
    EXPECT_TRUE(table.ShouldCollide(8, 13));
}

TEST_F(LayerTableTest, BrokenLayerFilesAreRejectedAndLeaveTheTableAsItWas) {
    struct Case {
        const char* Json;
        const char* Error;
    };
    const std::vector<Case> cases = {
        {R"({"layers": {"A": 3, "B": 3}})", "L.json: field \"layers.B\": index 3 is already \"A\""},
        {R"({"layers": {"A": 32}})", "L.json: field \"layers.A\": expected a layer index 0-31"},
        {R"({"layers": {"A": 3}, "ignoreCollisions": [["A", "B"]]})",
         "L.json: field \"ignoreCollisions[0]\": unknown layer \"B\""},
        {R"({"layers": {"A": 3}, "ignoreCollisions": [["A"]]})",
         "L.json: field \"ignoreCollisions[0]\": expected a pair of layer names"},
        {R"({"layers": {"A": 3}, "extra": 1})", "L.json: field \"extra\": unknown key"},
        {R"({"ignoreCollisions": []})", "L.json: field \"layers\": expected an object of layer name to index"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Json);
        LayerTable table;
        std::vector<std::string> errors;
        EXPECT_FALSE(table.Read(Json::parse(c.Json), "L.json", errors));
        // Each case holds one fault and must yield one message. The assert also guards the
        // errors[0] access below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.Error);
        // A new table already has Default at 0 before any read. In most cases A is itself a valid
        // entry, so finding it would mean that part of a rejected file had been applied.
        EXPECT_EQ(table.NameToLayer("Default"), 0) << "a rejected file changes nothing";
        EXPECT_EQ(table.NameToLayer("A"), -1);
    }
}

TEST_F(ContentTest, MainLayerTableFollowsTheContentRoot) {
    // The fixture's root names layer 9 "Props".
    EXPECT_EQ(LayerTable::Main().NameToLayer("Props"), 9);
    // Changing the root must replace the shared table, not merge into it: Props disappears and
    // Ragdoll takes over index 9.
    ContentLoader::SetRoot(ContentLoader::DefaultRoot());
    EXPECT_EQ(LayerTable::Main().NameToLayer("Props"), -1);
    EXPECT_EQ(LayerTable::Main().NameToLayer("Ragdoll"), 9);
}

} // namespace
