// Interaction slots that would fail at every visit are refused when the content is checked.
#include "engine/content/ContentFixtures.h"

#include "Scripts/GameTypes.h"

#include "engine/content/Validator.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// `providerSlots` is a JSON array as text that is pasted into the limb provider's `_interactions`.
// The name becomes part of the test's name, so it has to be unique and free of spaces and
// punctuation.
struct SlotCase {
    const char* name;
    const char* providerSlots;
    const char* expected; // a text of the one expected error; "" for none
};

class InteractionContentTest : public EngineTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    void SetUp() override {
        // Registration comes first because the JSON refers to types by name.
        Game::RegisterTypes();
        // The template below names the layer "Ragdoll", so the layer table of the real content is
        // copied in. Without CONTENT_DIR the folder "content" is looked up from the working
        // directory.
        const char* dir = std::getenv("CONTENT_DIR");
        std::ifstream in(std::filesystem::path(dir ? dir : "content") / "config/Layers.json");
        std::stringstream text;
        text << in.rdbuf();
        content.Write("config/Layers", text.str());
        content.WriteStartRequirements();
        content.Write("data/interactions/BodyExplosion",
                      R"({"type": "GlobalCharacterDamageInteraction", "fields": {}})");
        // This entry gives no key of its own; the cases look it up by the type name of the asset
        // it points to.
        content.Write("data/interactions/Global", R"({"type": "GlobalInteractionData", "fields": {"InteractionsData": [
            {"InteractionType": "ScriptableInteraction", "SoInteraction": "data/interactions/BodyExplosion"}]}})");
    }

    ContentFixtures::TempContent content;
};

TEST_P(InteractionContentTest, ProviderSlotsAreCheckedAtLoad) {
    const SlotCase& c = GetParam();
    // The entity lists the body interaction in its own slots, where it is allowed, and only the
    // limb provider's slots vary. An error therefore concerns the place of the slot, not the
    // interaction itself.
    content.Write("templates/Body", std::string(R"({
      "name": "Body", "layer": "Ragdoll",
      "components": [{"type": "EntityContext", "fields": {
        "Interactions": [{"InteractionType": "GlobalInteraction", "InteractionKey": "GlobalCharacterDamageInteraction",
                          "ReferenceData": "data/interactions/Global"}],
        "Providers": [{"ref": "Limb", "type": "MonoInteractProvider"}]}}],
      "children": [{"name": "Limb", "components": [
        {"type": "MonoInteractProvider", "fields": {"_context": {"ref": ""}, "_interactions": )") +
                                        c.providerSlots + "}}]}]}");
    const auto errors = Engine::Content::ValidateTree(content.Dir());
    // An empty text marks the valid case. Each unexpected error is reported separately, and the
    // return keeps errors[0] from being read in an empty list.
    if (*c.expected == 0) {
        for (const auto& e : errors) ADD_FAILURE() << e;
        return;
    }
    // This has to be an ASSERT, since the checks after it index the list.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Body.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("_interactions[0]"), std::string::npos) << errors[0];
}

// The first case is the control. The next two reach the same asset, directly and through the
// global table, and must be refused with the same text.
INSTANTIATE_TEST_SUITE_P(
    Slots, InteractionContentTest,
    ::testing::Values(
        SlotCase{"NoneOfItsOwn", "[]", ""},
        SlotCase{
            "BodyInteractionByAsset",
            R"([{"InteractionType": "ScriptableInteraction", "SoInteraction": "data/interactions/BodyExplosion"}])",
            "GlobalCharacterDamageInteraction belongs in the entity's Interactions"},
        SlotCase{"BodyInteractionByKey",
                 R"([{"InteractionType": "GlobalInteraction", "InteractionKey": "GlobalCharacterDamageInteraction",
                      "ReferenceData": "data/interactions/Global"}])",
                 "GlobalCharacterDamageInteraction belongs in the entity's Interactions"},
        SlotCase{
            "MissingGlobalKey",
            R"([{"InteractionType": "GlobalInteraction", "InteractionKey": "Nope", "ReferenceData": "data/interactions/Global"}])",
            "GLOBAL Interaction data [Nope] not found!"},
        SlotCase{"TypeOutOfRange", R"([{"InteractionType": 9}])", "InteractionType 9 is no interaction type (0-3)"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
