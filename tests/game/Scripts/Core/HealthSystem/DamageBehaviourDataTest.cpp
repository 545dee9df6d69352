/*
 * Checks how a damage type selects a behaviour, how that behaviour scales a hit and picks its
 * sound, and which behaviour lists the content validator refuses. The first tests build the data
 * in memory and call it directly. The last ones write the same kind of data as JSON into a
 * temporary content tree and read the validator's error texts. Both halves guard the same rules,
 * one entry per damage type and no gaps in a chosen sound array, once at run time and once in the
 * content.
 */
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/GameTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Validator.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace Core::HealthSystem;
using Clip = std::shared_ptr<Engine::Audio::AudioClip>;

// The name is what tells the tests which source a returned clip came from.
Clip MakeClip(const std::string& name) { return Engine::Audio::AudioClip::Create(name, 1, 8000, {0, 0}); }

// Sets just the type and the damage factor, so a lookup test can recognise an entry by its number.
// The other fields keep their defaults.
DamageBehaviour Behaviour(DamageType type, float damageFactor) {
    DamageBehaviour b;
    b.Type = type;
    b.DamageMultiply = damageFactor;
    return b;
}

using DamageBehaviourTest = EngineTest;

TEST_F(DamageBehaviourTest, ApplyScalesEveryValueInPlaceAndKeepsTheSource) {
    DamageBehaviour b;
    b.DamageMultiply = 2;
    b.BloodLossAmountMultiply = 3;
    b.BloodLossTimeMultiply = 4;
    b.KnockOutMultiply = 5;
    b.HitForceMultiply = 6;
    b.UnpinMultiply = 7;
    b.DismemberMultiply = 8;
    // With every designed value at 1 each result equals its own factor, and since the seven
    // factors differ, a factor applied to the wrong field shows up.
    SerilizedDamageArgs designed{1, 1, 1, 1, 1, 1, 1};
    DamageArgs args = designed.GetArgs(nullptr);
    b.Apply(args);
    EXPECT_EQ((std::vector<float>{args.Damage, args.BloodLossAmount, args.BloodLossTime, args.KnockOut, args.HitForce,
                                  args.Unpin, args.DismemberDamage}),
              (std::vector<float>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(args.DamageSource);
}

using DamageBehaviourDataTest = EngineTest;

TEST_F(DamageBehaviourDataTest, ATypeWithoutAnEntryGetsTheFallback) {
    DamageBehaviourData data;
    data.Behaviours = {Behaviour(DamageType::Range, 2), Behaviour(DamageType::Melee, 3)};
    // The fallback carries the type Range on purpose. A Range lookup must still return the listed
    // entry with 2, and the 9 may appear only for a type that is not listed.
    data.Fallback = Behaviour(DamageType::Range, 9);
    EXPECT_EQ(data.GetBehaviour(DamageType::Melee).DamageMultiply, 3);
    EXPECT_EQ(data.GetBehaviour(DamageType::Impact).DamageMultiply, 9);
    EXPECT_EQ(data.GetBehaviour(DamageType::Range).DamageMultiply, 2) << "the fallback's own type does not count";
}

TEST_F(DamageBehaviourDataTest, TwoEntriesOfOneTypeMakeEveryLookupThrow) {
    DamageBehaviourData data;
    data.Behaviours = {Behaviour(DamageType::Range, 2), Behaviour(DamageType::Range, 3)};
    // Melee has no entry here and would otherwise get the fallback. It throws as well, because the
    // duplicate breaks the building of the cache that serves lookups of every type.
    EXPECT_THROW(data.GetBehaviour(DamageType::Melee), Engine::ArgumentException);
    // The second lookup shows that the failed first one left no half-filled cache behind that
    // would answer quietly.
    EXPECT_THROW(data.GetBehaviour(DamageType::Range), Engine::ArgumentException) << "the cache stays unbuilt";
}

// One setup of the two sound sources and its outcome. Both sources can be filled at once, so a
// case can show that the source not chosen is ignored.
struct SoundCase {
    const char* name;
    bool useArray;
    bool single;
    std::vector<bool> array; // true: a clip, false: an empty entry
    bool expectSound;
    bool expectError;
};

class DamageSoundTest : public EngineTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DamageSoundTest, TheHitSoundComesFromTheChosenSource) {
    const SoundCase& c = GetParam();
    DamageBehaviour b;
    b.UseSoundsArray = c.useArray;
    if (c.single) b.HitSound = MakeClip("single");
    for (bool set : c.array) b.HitSounds.push_back(set ? MakeClip("pick") : nullptr);
    Engine::LogCapture log;
    Clip clip;
    // Asking five times shows that the outcome holds on repeated calls. With an empty entry among
    // the clips no call may succeed, even though two of the three entries could be played.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.TryGetSound(clip), c.expectSound);
        if (c.expectSound) EXPECT_EQ(clip->Name(), c.useArray ? "pick" : "single");
        else EXPECT_EQ(clip, nullptr);
    }
    // The capture spans all five calls, and one error among them is enough, so the check does not
    // depend on how often the error is logged.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error) > 0, c.expectError);
}

// The unused source is filled to mislead: SingleUnset has a clip in its array, and
// EmptyArrayPlaysNothingAndLogs has a single clip, yet neither may be used as a substitute. An
// unset single sound is silent without an error, while a bad array is reported.
INSTANTIATE_TEST_SUITE_P(
    Sources, DamageSoundTest,
    ::testing::Values(SoundCase{"SingleSet", false, true, {false}, true, false},
                      SoundCase{"SingleUnset", false, false, {true}, false, false},
                      SoundCase{"ArrayOfClips", true, true, {true, true}, true, false},
                      SoundCase{"EmptyArrayPlaysNothingAndLogs", true, true, {}, false, true},
                      SoundCase{
                          "ArrayWithAnEmptyEntryPlaysNothingAndLogs", true, false, {true, false, true}, false, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

/// The shipped layer table in a throwaway content tree, checked by the content validator.
class DamageContentTest : public EngineTest {
protected:
    void SetUp() override {
        // The types have to be registered before the validator meets the type name
        // DamageBehaviourData in the probe file.
        Game::RegisterTypes();
        const char* dir = std::getenv("CONTENT_DIR");
        std::ifstream in(std::filesystem::path(dir ? dir : "content") / "config/Layers.json");
        std::stringstream text;
        text << in.rdbuf();
        content.Write("config/Layers", text.str());
        content.WriteStartRequirements();
        // The validator reads sounds from the tree it checks.
        std::filesystem::create_directories(std::filesystem::path(content.Dir()) / "sounds");
        // The probe lists name hit_prop, so the sound must exist in the temporary tree for the
        // valid list to pass without errors. copy_file throws if the source is absent, which ends
        // the test here.
        std::filesystem::copy_file(std::filesystem::path(dir ? dir : "content") / "sounds/hit_prop.wav",
                                   std::filesystem::path(content.Dir()) / "sounds/hit_prop.wav");
    }

    // Writes the list into the same Probe file each time, so a second call in one test replaces
    // the first list and its errors do not add up.
    std::vector<std::string> ErrorsOf(const std::string& behaviours) {
        content.Write("data/damage/Probe",
                      R"({"type": "DamageBehaviourData", "fields": {"Behaviours": )" + behaviours + "}}");
        return Engine::Content::ValidateTree(content.Dir());
    }
    static bool AnyContains(const std::vector<std::string>& errors, const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }

    ContentFixtures::TempContent content;
};

TEST_F(DamageContentTest, TheValidatorRefusesTwoBehavioursOfOneType) {
    const auto errors = ErrorsOf(R"([{"Type": "Range"}, {"Type": "Melee"}, {"Type": "Range"}])");
    // Exactly one error is expected, placed at index 2, the repeated entry. The first Range at
    // index 0 is not blamed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Behaviours[2]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("a second behaviour of damage type Range"), std::string::npos) << errors[0];
}

TEST_F(DamageContentTest, TheValidatorRefusesAChosenSoundArrayWithoutClips) {
    EXPECT_TRUE(AnyContains(ErrorsOf(R"([{"Type": "Range", "UseSoundsArray": true, "HitSounds": []}])"),
                            "UseSoundsArray is set but HitSounds is empty"));
    EXPECT_TRUE(AnyContains(ErrorsOf(R"([{"Type": "Range", "UseSoundsArray": true, "HitSounds": ["hit_prop", null]}])"),
                            "an empty entry among the hit sounds"));
    // The valid counterpart shows that the errors above come from the array contents and not from
    // the rest of the tree.
    EXPECT_TRUE(ErrorsOf(R"([{"Type": "Range", "UseSoundsArray": true, "HitSounds": ["hit_prop"]}, {"Type": "Melee"}])")
                    .empty());
}

} // namespace
