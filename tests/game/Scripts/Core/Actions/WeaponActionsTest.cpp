// The buttons of the shipped melee, throwing and remote-charge items held by the player's body in the
// running game, pressed as a device presses them: the throw waits in third person for the aim to come up
// and goes only while the button is held; the punch repeats while held and stops on release; the kick
// plays the body's stationary attack whose event lands one blow; the detonate button sets off the
// charges out.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/C4WeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Core::Entity::Characters::CharacterContext;
using Core::Inventory::Items::ThrowableEntity;
using Core::Inventory::Items::Weapon::C4WeaponContext;
using Core::Inventory::Items::Weapon::MeleeWeaponContext;
using Core::Inventory::Items::Weapon::ThrowableWeaponContext;

constexpr const char* MAIN = "MainAction";
constexpr const char* ONE = "ActionOne";

class WeaponActionsTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        RunFrames(2); // the body's first item is selected a frame after it is bound
    }
    /// Puts `quantity` of the catalogue item `id` into the body's inventory and selects it.
    template <class T>
    T* Hold(const std::string& id, int quantity) {
        auto objects = Sandbox()->Resolve<Db::IObjectsData>();
        for (const auto& asset : objects->InventoryData())
            if (asset && asset->Model.Id() == id) {
                Body()->Inventory->AddItem(asset->Model, quantity);
                Body()->Inventory->TrySelectItem(id);
            }
        RunFrames(3);
        return dynamic_cast<T*>(Body()->Inventory->SelectedItem());
    }
    bool Aiming() { return Controller()->AimController->IsAiming()->Value(); }
    static int ThrownCount() {
        return static_cast<int>(Engine::SceneManager::FindObjectsOfType<ThrowableEntity>().size());
    }
    /// Frames until `done` holds, at most `limit`; -1 when it never does.
    template <class F>
    int FramesUntil(int limit, F done) {
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (done()) return i;
        }
        return -1;
    }
    /// A fresh pistolman standing just ahead of the player's body, settled.
    CharacterContext* TargetAhead() {
        const Engine::Transform& root = *Body()->MainTransform();
        auto* made = Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject(
            "pistolman", root.Position() + root.Rotation() * Engine::Vector3(0, 0, 0.9f), root.Rotation());
        RunFrames(20);
        return dynamic_cast<CharacterContext*>(made);
    }
};

TEST_F(WeaponActionsTest, InThirdPersonAThrowWaitsForTheAimAndGoesOnlyWhileTheButtonIsHeld) {
    auto* grenades = Hold<ThrowableWeaponContext>("grenade", 5);
    ASSERT_NE(grenades, nullptr);
    const float delay = grenades->AttackDelay();
    ASSERT_FALSE(Aiming());
    const int before = ThrownCount();

    // A tap shorter than the raise throws nothing.
    input->Held.insert(MAIN);
    RunFrames(1);
    input->Held.erase(MAIN);
    ASSERT_GT(FramesUntil(120, [&] { return Aiming(); }), 0) << "the press raised the aim";
    RunFrames(90);
    EXPECT_EQ(ThrownCount(), before) << "the button was let go before the aim came up";

    // Already aiming: a press starts the throw at once and a release stops the repeat.
    input->Held.insert(MAIN);
    ASSERT_GT(FramesUntil(120, [&] { return ThrownCount() > before; }), 0) << "held: the grenade goes";
    input->Held.erase(MAIN);
    RunFrames(1);
    const int thrown = ThrownCount();
    RunFrames(static_cast<int>(delay * 60 * 3));
    EXPECT_LE(ThrownCount(), thrown) << "no throw after the release";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(WeaponActionsTest, ThePunchRepeatsWhileHeldAndStopsOnRelease) {
    auto* fists = Hold<MeleeWeaponContext>("fists", 0);
    ASSERT_NE(fists, nullptr);
    CharacterContext* target = TargetAhead();
    ASSERT_NE(target, nullptr);
    const float full = target->CharacterHealth().CurrentHealth();

    input->Held.insert(MAIN);
    float afterFirst = full;
    ASSERT_GT(FramesUntil(120, [&] { return (afterFirst = target->CharacterHealth().CurrentHealth()) < full; }), 0)
        << "a held punch lands";
    EXPECT_GT(FramesUntil(static_cast<int>(fists->AttackDelay() * 60 * 3),
                          [&] { return target->CharacterHealth().CurrentHealth() < afterFirst; }),
              0)
        << "and repeats while held";
    input->Held.erase(MAIN);
    RunFrames(60); // a blow already under way still lands
    const float settled = target->CharacterHealth().CurrentHealth();
    RunFrames(static_cast<int>(fists->AttackDelay() * 60 * 4));
    EXPECT_FLOAT_EQ(target->CharacterHealth().CurrentHealth(), settled) << "no blows after the release";
}

TEST_F(WeaponActionsTest, TheKickPlaysTheStationaryAttackWhoseEventLandsOneBlow) {
    auto* fists = Hold<MeleeWeaponContext>("fists", 0);
    ASSERT_NE(fists, nullptr);
    CharacterContext* target = TargetAhead();
    ASSERT_NE(target, nullptr);
    const float full = target->CharacterHealth().CurrentHealth();
    auto* fsm = Controller()->MovementStateMachine();
    ASSERT_NE(fsm, nullptr);

    input->Held.insert(ONE);
    RunFrames(1);
    input->Held.erase(ONE);
    EXPECT_EQ(fsm->CurrentState(), fsm->StationaryAttackState.get()) << "the body plays the kick standing";
    EXPECT_FLOAT_EQ(target->CharacterHealth().CurrentHealth(), full) << "the blow waits for the animation's event";
    ASSERT_GT(FramesUntil(180, [&] { return target->CharacterHealth().CurrentHealth() < full; }), 0)
        << "the event lands the kick";
    const float kicked = target->CharacterHealth().CurrentHealth();
    ASSERT_GT(FramesUntil(240, [&] { return fsm->CurrentState() != fsm->StationaryAttackState.get(); }), 0)
        << "the attack state ends";
    RunFrames(60);
    EXPECT_FLOAT_EQ(target->CharacterHealth().CurrentHealth(), kicked) << "one press, one blow";
}

TEST_F(WeaponActionsTest, TheDetonateButtonSetsOffTheChargesOut) {
    auto* charges = Hold<C4WeaponContext>("c4", 2);
    ASSERT_NE(charges, nullptr);
    input->Held.insert(MAIN);
    ASSERT_GT(FramesUntil(300, [&] { return !charges->Explosions().empty(); }), 0) << "a held throw puts a charge out";
    input->Held.erase(MAIN);
    RunFrames(30);
    ASSERT_FALSE(charges->Explosions().empty());
    Engine::Handle<C4WeaponContext> weapon = charges;

    input->Held.insert(ONE);
    RunFrames(1);
    input->Held.erase(ONE);
    EXPECT_GT(FramesUntil(240, [&] { return !weapon || weapon->Explosions().empty(); }), 0)
        << "every charge out goes off";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

} // namespace
