/*
 * Checks the game's shared constants against the engine tables and hashes they stand on. Layer
 * indices and masks are tested twice: on a small table parsed from JSON, where lookups can be
 * counted in isolation, and on the project's main table, where the real names must resolve. Cached
 * values, the main table's lookup counter and the shader property ids outlive a single test, so
 * tests that count first reset the counter or note the starting count. The rest covers axis names,
 * animator hashes and shader property names.
 */
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/InputConsts.h"
#include "Scripts/Utils/Constants/Layers.h"
#include "Scripts/Utils/Constants/ShHash.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Errors.h"
#include "engine/render/ShaderProperty.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace Utils::Constants;
using Core::Actions::ActionKey;

using LayersTest = EngineTest;

// Only the low five bits of the layer pick the bit, also for negative layers. Layer 33 gives bit
// 1, so mask 0b10 contains it; -30 gives bit 2 and matches 0b100, while -31 gives bit 1 and does
// not. The largest int gives bit 31 and the smallest gives bit 0.
TEST_F(LayersTest, ContainsLayerTestsTheBitOfTheLayerModulo32) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating it would not be an int expression.
    const struct {
        int Mask;
        int Layer;
        bool Expected;
    } cases[] = {
        {0b10, 1, true},
        {0b10, 33, true},
        {0b10, 0, false},
        {0b10, 32, false},
        {1, 32, true},
        {1, 64, true},
        {1 << 31, 31, true},
        {1 << 31, 63, true},
        {1 << 31, -1, true},
        {1 << 31, -33, true},
        {0b100, -30, true},
        {0b100, -31, false},
        {-1, 2147483647, true},
        {0, -2147483647 - 1, false},
        {1, -2147483647 - 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layers::ContainsLayer(c.Mask, c.Layer), c.Expected) << "mask " << c.Mask << " layer " << c.Layer;
}

// Uses a table of its own, so its lookup count is not touched by the static masks and layers that
// ask the main table.
class LayerLookupTest : public EngineTest {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        ASSERT_TRUE(table.Read(nlohmann::json::parse(R"({"layers": {"Default": 0, "Character": 8, "Ragdoll": 9,
            "Weapons": 10, "Objects": 11, "Environment": 12, "Heads": 13, "OnlyRaycast": 14}})"),
                               "test", errors));
        // Starts the count at zero whatever reading the table did, which lets the tests expect
        // exact numbers.
        table.ResetLookupCount();
    }
    Engine::LayerTable table;
};

TEST_F(LayerLookupTest, MaskIsBuiltOnceAndUnknownLayersAddNoBit) {
    // An unknown name has index -1, which must be skipped and not used as a shift. The two known
    // layers give 512 + 8192 = 8704.
    LayerMasks::Mask mask({"Ragdoll", "Missing", "Heads"});
    EXPECT_EQ(mask.Value(table), (1 << 9) | (1 << 13));
    const auto lookups = table.LookupCount();
    // Without this check, a count that never moved would make the comparison below pass for the
    // wrong reason.
    EXPECT_GT(lookups, 0u);
    EXPECT_EQ(mask.Value(table), (1 << 9) | (1 << 13));
    EXPECT_EQ(table.LookupCount(), lookups) << "the second ask must not reach the engine";
}

TEST_F(LayerLookupTest, LayerIndexIsLookedUpOnceEvenWhenUnknown) {
    Layers::Layer ragdoll(Layers::RAGDOLL);
    Layers::Layer missing("NoSuchLayer");
    EXPECT_EQ(ragdoll.Index(table), 9);
    EXPECT_EQ(missing.Index(table), -1);
    // One lookup for each layer. The -1 of the missing layer has to be remembered as an answer: if
    // it also meant "not asked yet", the second round would raise the count to 3.
    EXPECT_EQ(table.LookupCount(), 2u);
    EXPECT_EQ(ragdoll.Index(table), 9);
    EXPECT_EQ(missing.Index(table), -1);
    EXPECT_EQ(table.LookupCount(), 2u);
}

// The game's own tables, read through the project's layer definitions.
class GameLayersTest : public EngineTest {
protected:
    // Builds the expected mask straight from the main table, apart from the code under test. Each
    // name must exist there, since -1 is no valid shift count. The order of the names makes no
    // difference.
    static int MaskOf(const std::vector<std::string>& names) {
        int mask = 0;
        for (const auto& n : names) mask |= 1 << Engine::LayerTable::Main().NameToLayer(n);
        return mask;
    }
};

TEST_F(GameLayersTest, ProjectDefinesEveryLayerTheGameNames) {
    for (const char* name : {Layers::DEFAULT, Layers::CHARACTER, Layers::RAGDOLL, Layers::WEAPON, Layers::OBJECTS,
                             Layers::ENVIRONMENT, Layers::HEADS, Layers::RAYCASTONLY})
        EXPECT_GE(Engine::LayerTable::Main().NameToLayer(name), 0) << name;
}

// The names are spelled out here and not taken from the Layers constants, so a constant changed by
// mistake shows up as a different index.
TEST_F(GameLayersTest, LayerPropertiesGiveTheNamedLayers) {
    auto& main = Engine::LayerTable::Main();
    EXPECT_EQ(Layers::DefaultLayer(), main.NameToLayer("Default"));
    EXPECT_EQ(Layers::CharacterLayer(), main.NameToLayer("Character"));
    EXPECT_EQ(Layers::RagdollLayer(), main.NameToLayer("Ragdoll"));
    EXPECT_EQ(Layers::WeaponLayer(), main.NameToLayer("Weapons"));
    EXPECT_EQ(Layers::RayCastOnlyLayer(), main.NameToLayer("OnlyRaycast"));
    EXPECT_EQ(Layers::EnvironmentLayer(), main.NameToLayer("Environment"));
    EXPECT_EQ(Layers::HeadsLayer(), main.NameToLayer("Heads"));
}

TEST_F(GameLayersTest, MaskPropertiesHoldTheirLayers) {
    // HitObjectMask and InteractionMask list the same six layers in a different order, so their
    // values are equal. The separate checks still catch a change to just one of them.
    EXPECT_EQ(LayerMasks::HitObjectMask(),
              MaskOf({"Weapons", "Ragdoll", "Objects", "Environment", "Heads", "OnlyRaycast"}));
    EXPECT_EQ(LayerMasks::InteractionMask(),
              MaskOf({"Objects", "Ragdoll", "Weapons", "Environment", "Heads", "OnlyRaycast"}));
    EXPECT_EQ(LayerMasks::WalkableMask(), MaskOf({"Environment", "Objects", "Heads"}));
    EXPECT_EQ(LayerMasks::RagdollObject(), MaskOf({"Ragdoll", "Objects", "Heads", "OnlyRaycast"}));
    EXPECT_EQ(LayerMasks::Environment(), MaskOf({"Environment"}));
    EXPECT_EQ(LayerMasks::OrganicLayers(), MaskOf({"Ragdoll", "Heads"}));
    EXPECT_EQ(LayerMasks::Shooters(), MaskOf({"Character"}));
    EXPECT_EQ(LayerMasks::Heads(), MaskOf({"Heads"}));
    EXPECT_EQ(LayerMasks::C4Layers(), MaskOf({"Ragdoll", "Heads", "Environment", "Objects"}));
    EXPECT_EQ(LayerMasks::LaserMineLayers(), MaskOf({"Ragdoll", "Heads", "Character", "Objects"}));
}

TEST_F(GameLayersTest, StaticMasksAskTheEngineOnlyOnce) {
    // These first calls fill the caches, whichever tests ran before. Only then is the counter
    // reset, so any lookup it shows comes from the repeated calls.
    LayerMasks::C4Layers();
    Layers::RagdollLayer();
    Engine::LayerTable::Main().ResetLookupCount();
    LayerMasks::C4Layers();
    Layers::RagdollLayer();
    EXPECT_EQ(Engine::LayerTable::Main().LookupCount(), 0u);
}

TEST_F(GameLayersTest, GetLayersMasksListsTheLabelledMasksInOrder) {
    // Labels, values and order are all compared. HitObjectMask and InteractionMask have the same
    // value, so only the label tells those two entries apart. The organic, C4 and laser mine masks
    // are not part of the list.
    const std::vector<std::pair<std::string, int>> expected{
        {"HitObjectMask", LayerMasks::HitObjectMask()},
        {"WalkableMask", LayerMasks::WalkableMask()},
        {"InteractionMask", LayerMasks::InteractionMask()},
        {"Environment", LayerMasks::Environment()},
        {"RagdollObject", LayerMasks::RagdollObject()},
        {"Shooters", LayerMasks::Shooters()},
        {"Heads", LayerMasks::Heads()},
    };
    EXPECT_EQ(LayerMasks::GetLayersMasks(), expected);
}

using InputConstsTest = EngineTest;

TEST_F(InputConstsTest, ToAxisNameNamesEachActionSlot) {
    EXPECT_EQ(InputConsts::ToAxisName(ActionKey::MainAction), "MainAction");
    EXPECT_EQ(InputConsts::ToAxisName(ActionKey::ActionOne), "ActionOne");
    EXPECT_EQ(InputConsts::ToAxisName(ActionKey::ActionTwo), "ActionTwo");
    EXPECT_EQ(InputConsts::ToAxisName(ActionKey::ActionThird), "ActionThird");
}

TEST_F(InputConstsTest, ToAxisNameOfAimButtonOrUnknownValueIsOutOfRange) {
    // AimButton is a real action but has no axis name, so it must fail just like the two numbers
    // cast to the enum.
    for (auto key : {ActionKey::AimButton, static_cast<ActionKey>(99), static_cast<ActionKey>(-1)}) {
        // A plain EXPECT_THROW would not show the exception's fields. They must name the parameter
        // and carry the value as a number, such as "99" or "-1".
        try {
            InputConsts::ToAxisName(key);
            ADD_FAILURE() << "expected an out-of-range error for " << static_cast<int>(key);
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "actionKey");
            EXPECT_EQ(e.ActualValue, std::to_string(static_cast<int>(key)));
        }
    }
}

using AnimatorHashTest = EngineTest;

TEST_F(AnimatorHashTest, StringToHashIsTheFixed32BitFnv1a) {
    // Reference values of 32-bit FNV-1a, read as two's complement.
    EXPECT_EQ(Engine::Anim::StringToHash(""), static_cast<int>(0x811c9dc5u));
    // The unsigned result 3826002220 is above the int range, so it reads as 3826002220 -
    // 4294967296 = -468965076. Hashes may be negative, and a negative one is no error.
    EXPECT_EQ(Engine::Anim::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Engine::Anim::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(Engine::Anim::StringToHash("Walk"), Engine::Anim::StringToHash("walk"));
}

using AHashTest = EngineTest;

// Several fields are named differently from their animator parameter, such as Damage for
// "GetDamage" and Stun for "InStun". The strings here pin the parameter names, which a rename of
// the field must leave alone.
TEST_F(AHashTest, FieldsHashTheirAnimatorNames) {
    using Engine::Anim::StringToHash;
    EXPECT_EQ(AHash::Walk, StringToHash("Walk"));
    EXPECT_EQ(AHash::Damage, StringToHash("GetDamage"));
    EXPECT_EQ(AHash::Stun, StringToHash("InStun"));
    EXPECT_EQ(AHash::IdleParameterHash, StringToHash("isIdling"));
    EXPECT_EQ(AHash::IsHardFallingParameterHash, StringToHash("isHardFalling"));
    EXPECT_EQ(AHash::PlayerVelocityX, StringToHash("playerVelocityX"));
    EXPECT_EQ(AHash::IsMeleeAttack, StringToHash("isMeleeAttack"));
    EXPECT_EQ(AHash::Grounded, AHash::GroundedParameterHash);
}

// Two different names with the same hash would drive the same animator parameter, so the values
// must differ. Grounded and GroundedParameterHash are the one intended pair: 55 entries leave 54
// values, and one more collision would leave 53.
TEST_F(AHashTest, OnlyGroundedIsSharedAmongTheFields) {
    const int all[] = {
        AHash::Walk,
        AHash::Jump,
        AHash::Idle,
        AHash::IsMoving,
        AHash::HeavyAttack,
        AHash::AttackSpeed,
        AHash::Death,
        AHash::Dance,
        AHash::Alarm,
        AHash::Crawl,
        AHash::Impact,
        AHash::Fire,
        AHash::Died,
        AHash::Dead,
        AHash::Damage,
        AHash::CustomOnce,
        AHash::CustomLoop,
        AHash::Eating,
        AHash::Empty,
        AHash::Used,
        AHash::Sitting,
        AHash::StableImpact,
        AHash::Climb,
        AHash::SpeedBoost,
        AHash::MouseOpen,
        AHash::Hide,
        AHash::Hello,
        AHash::HeavyImpact,
        AHash::Punch,
        AHash::Stun,
        AHash::WalkSpeed,
        AHash::Speed,
        AHash::DanceSpeed,
        AHash::StunSpeed,
        AHash::Grounded,
        AHash::InAir,
        AHash::GroundedParameterHash,
        AHash::MovingParameterHash,
        AHash::StoppingParameterHash,
        AHash::LandingParameterHash,
        AHash::AirborneParameterHash,
        AHash::IdleParameterHash,
        AHash::DashParameterHash,
        AHash::WalkParameterHash,
        AHash::RunParameterHash,
        AHash::SprintParameterHash,
        AHash::MediumStopParameterHash,
        AHash::HardStopParameterHash,
        AHash::RollParameterHash,
        AHash::HardLandParameterHash,
        AHash::FallParameterHash,
        AHash::IsHardFallingParameterHash,
        AHash::PlayerVelocityX,
        AHash::PlayerVelocityY,
        AHash::IsMeleeAttack,
    };
    // Ties the list's length to the number expected below. A new field is added to the list by
    // hand, and both numbers then go up by one.
    static_assert(std::size(all) == 55);
    EXPECT_EQ(std::set<int>(std::begin(all), std::end(all)).size(), 54u);
}

using ShHashTest = EngineTest;

TEST_F(ShHashTest, FieldsAreTheStableIdsOfTheirPropertyNames) {
    using Engine::Render::ShaderProperty;
    const std::pair<int, const char*> fields[] = {
        {ShHash::MainTex, "_MainTex"},
        {ShHash::DissolveSlider, "_DissolveSlider"},
        {ShHash::BaseMap, "_BaseMap"},
        {ShHash::EmissionMap, "_EmissionMap"},
        {ShHash::Emission, "_Emission"},
        {ShHash::EmissionColor, "_EmissionColor"},
        {ShHash::BlendingWeight, "_BlendingWeight"},
        {ShHash::Metallic, "_Metallic"},
        {ShHash::Smoothness, "_Smoothness"},
        {ShHash::SmoothnessGlossMapScale, "_GlossMapScale"},
    };
    // The set drops repeated ids, so its final size shows that no two fields share a property.
    std::set<int> ids;
    for (const auto& [id, name] : fields) {
        // Checked in both directions: the name must lead to the field's id, and that id must lead
        // back to the name.
        EXPECT_EQ(ShaderProperty::PropertyToId(name), id) << name;
        EXPECT_EQ(ShaderProperty::IdToName(id), name);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), std::size(fields));
}

using ShaderPropertyTest = EngineTest;

TEST_F(ShaderPropertyTest, NewNamesGetTheNextIdAndUnknownIdsHaveNoName) {
    using Engine::Render::ShaderProperty;
    const int before = ShaderProperty::Count();
    const int id = ShaderProperty::PropertyToId("_ShaderPropertyTestOnly");
    // Ids are handed out in sequence from 1, so the next one is the count plus one: after 10
    // names, the new one gets 11. This needs a name that nothing else in the process has
    // registered.
    EXPECT_EQ(id, before + 1);
    EXPECT_EQ(ShaderProperty::PropertyToId("_ShaderPropertyTestOnly"), id);
    EXPECT_EQ(ShaderProperty::Count(), before + 1);
    // Zero, the id after the last one and negative ids were never handed out, and asking for them
    // must not fail or register anything.
    EXPECT_EQ(ShaderProperty::IdToName(0), "");
    EXPECT_EQ(ShaderProperty::IdToName(id + 1), "");
    EXPECT_EQ(ShaderProperty::IdToName(-5), "");
}

} // namespace
