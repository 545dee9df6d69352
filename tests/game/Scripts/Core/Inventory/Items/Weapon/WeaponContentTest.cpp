// Broken weapon templates are content errors that name the file and the field.
#include "engine/content/ContentFixtures.h"

#include "Scripts/GameTypes.h"

#include "engine/content/ContentLoader.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using ::testing::HasSubstr;

namespace {

// Name serves twice, as the template's file name under templates/ and as the suffix of the
// generated test name, so it must be unique and hold only letters, digits or underscores. Fields
// is a raw JSON object, and Field is the text the error has to contain.
struct BrokenWeapon {
    const char* Name;
    const char* Component;
    const char* Fields;
    const char* Field;
};

class WeaponContent : public EngineTest, public ::testing::WithParamInterface<BrokenWeapon> {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        // The layers file is written before the loader's root moves to the temporary folder, so it
        // is there for the first load.
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        Content::ContentLoader::SetRoot(content.Dir());
    }
    ContentFixtures::TempContent content;
};

TEST_P(WeaponContent, IsReportedWithItsFileAndField) {
    const BrokenWeapon& c = GetParam();
    const std::string path = std::string("templates/") + c.Name;
    // The first case becomes {"name": "W", "components": [{"type": "MeleeWeaponContext", "fields":
    // {"_attackDelay": 0}}]}.
    content.Write(path, std::string(R"({"name": "W", "components": [{"type": ")") + c.Component + R"(", "fields": )" +
                            c.Fields + "}]}");
    Content::ContentLoader::LoadTemplate(path);
    const auto& errors = Content::ContentLoader::LastErrors();
    // One broken field must give one error and no follow-up messages. The assertion also guards
    // the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr(content.File(path)));
    EXPECT_THAT(errors[0], HasSubstr(c.Field));
}

// Each row breaks a single field and keeps the others valid, since a second fault could add a
// second error: the throwable with delay -1 still names its grenade.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponContent,
    ::testing::Values(
        BrokenWeapon{"MeleeWithoutDelay", "MeleeWeaponContext", R"({"_attackDelay": 0})", "_attackDelay"},
        BrokenWeapon{"ThrowableWithoutDelay", "ThrowableWeaponContext",
                     R"({"_attackDelay": -1, "WeaponData": {"ThrowableKey": "grenade"}})", "_attackDelay"},
        BrokenWeapon{"ThrowableWithoutKey", "ThrowableWeaponContext", R"({"_attackDelay": 1, "WeaponData": {}})",
                     "ThrowableKey"},
        BrokenWeapon{"ChargesWithoutKey", "C4WeaponContext",
                     R"({"_attackDelay": 1, "WeaponData": {"ThrowableKey": ""}})", "ThrowableKey"},
        BrokenWeapon{"SpawnerWithoutKey", "SpawnLifeEntityWeaponContext", R"({"SpawnCount": 1})", "SpawnId"},
        BrokenWeapon{"SpawnerWithNegativeCount", "SpawnLifeEntityWeaponContext",
                     R"({"SpawnId": "barrel", "SpawnCount": -2})", "SpawnCount"}),
    [](const ::testing::TestParamInfo<BrokenWeapon>& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
