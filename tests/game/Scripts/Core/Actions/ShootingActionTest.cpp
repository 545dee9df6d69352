// The fire, aim and zoom buttons of a firearm held by the player's body in the running game, pressed
// as a device presses them: in third person the shot waits for the aim to come up and goes only while
// the button is still held and the same firearm is held; in first person it goes at once; release and
// deselection stop it; zoom twice returns the aim it had.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Core::Entity::Characters::Adapters::AimState;
using Core::Inventory::Items::Weapon::ProjectileWeaponContext;

constexpr const char* FIRE = "MainAction";

class ShootingActionTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        RunFrames(2); // the body's first item is selected a frame after it is bound
    }
    /// Puts the catalogue item `id` into the body's inventory and selects it.
    ProjectileWeaponContext* Hold(const std::string& id) {
        auto objects = Sandbox()->Resolve<Db::IObjectsData>();
        for (const auto& asset : objects->InventoryData())
            if (asset && asset->Model.Id() == id) {
                Body()->Inventory->AddItem(asset->Model, 0);
                Body()->Inventory->TrySelectItem(id);
            }
        RunFrames(1);
        return dynamic_cast<ProjectileWeaponContext*>(Body()->Inventory->SelectedItem());
    }
    Core::Entity::Characters::Adapters::AimController& Aim() { return *Controller()->AimController; }
    bool Aiming() { return Aim().IsAiming()->Value(); }
    void Press(const char* button) { input->Held.insert(button); }
    void Release(const char* button) { input->Held.erase(button); }
    /// Frames until the aim rig is fully up, at most `limit`.
    int FramesUntilAiming(int limit) {
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (Aiming()) return i;
        }
        return -1;
    }
    Core::CameraSystem::CameraService& Camera() {
        return dynamic_cast<Core::CameraSystem::CameraService&>(*cameraService);
    }
};

TEST_F(ShootingActionTest, InThirdPersonATapShorterThanTheAimRaiseDoesNotFire) {
    ProjectileWeaponContext* gun = Hold("rifle");
    ASSERT_NE(gun, nullptr);
    ASSERT_FALSE(Aiming());
    Press(FIRE);
    RunFrames(1);
    EXPECT_FALSE(gun->_shouldShoot) << "the press waits for the aim";
    EXPECT_EQ(Aim().CurrState(), AimState::Aim) << "the press raised the aim";
    Release(FIRE);
    ASSERT_GT(FramesUntilAiming(120), 0);
    RunFrames(2);
    EXPECT_FALSE(gun->_shouldShoot) << "the button was let go before the aim came up";
}

TEST_F(ShootingActionTest, InThirdPersonHoldingUntilTheAimIsUpFiresAndReleasingStops) {
    ProjectileWeaponContext* gun = Hold("rifle");
    ASSERT_NE(gun, nullptr);
    Press(FIRE);
    RunFrames(1);
    EXPECT_FALSE(gun->_shouldShoot);
    ASSERT_GT(FramesUntilAiming(120), 0);
    EXPECT_TRUE(gun->_shouldShoot) << "the shot goes once the aim is up";
    Release(FIRE);
    RunFrames(1);
    EXPECT_FALSE(gun->_shouldShoot);
    Press(FIRE);
    RunFrames(1);
    EXPECT_TRUE(gun->_shouldShoot) << "already aiming: a press fires at once";
    Release(FIRE);
    RunFrames(1);
}

TEST_F(ShootingActionTest, InFirstPersonAPressFiresAtOnce) {
    ProjectileWeaponContext* gun = Hold("rifle");
    ASSERT_NE(gun, nullptr);
    Camera().SetFirstPerson();
    RunFrames(1);
    Aim().SetAimState(AimState::Default);
    Press(FIRE);
    RunFrames(1);
    EXPECT_TRUE(gun->_shouldShoot);
    Release(FIRE);
    RunFrames(1);
    EXPECT_FALSE(gun->_shouldShoot);
}

TEST_F(ShootingActionTest, AWaitBegunOnOneGunNeverFiresTheGunSelectedDuringIt) {
    ProjectileWeaponContext* rifle = Hold("rifle");
    ProjectileWeaponContext* revolver = Hold("revolver");
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(revolver, nullptr);
    Body()->Inventory->TrySelectItem("rifle");
    RunFrames(1);
    Press(FIRE);
    RunFrames(1);
    Body()->Inventory->TrySelectItem("revolver");
    Press(FIRE); // still held; the revolver is now the bound firearm
    FramesUntilAiming(120);
    RunFrames(2);
    EXPECT_FALSE(revolver->_shouldShoot) << "the wait began on the rifle";
    EXPECT_FALSE(rifle->_shouldShoot) << "and the rifle is no longer held";
    Release(FIRE);
    RunFrames(1);
}

TEST_F(ShootingActionTest, DeselectingAFiringGunStopsItAndForgetsTheHeldButton) {
    ProjectileWeaponContext* gun = Hold("rifle");
    ASSERT_NE(gun, nullptr);
    Press(FIRE);
    ASSERT_GT(FramesUntilAiming(120), 0);
    ASSERT_TRUE(gun->_shouldShoot);
    Body()->Inventory->UnSelect();
    EXPECT_FALSE(gun->_shouldShoot);
    Release(FIRE);
    RunFrames(1);
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ShootingActionTest, ZoomTwiceReturnsTheAimItHadBefore) {
    ProjectileWeaponContext* sniper = Hold("sniper");
    ASSERT_NE(sniper, nullptr);
    const AimState before = Aim().CurrState();
    input->Held.insert("ActionOne");
    RunFrames(1);
    input->Held.erase("ActionOne");
    RunFrames(1);
    EXPECT_EQ(Aim().CurrState(), AimState::Sniper);
    input->Held.insert("ActionOne");
    RunFrames(1);
    input->Held.erase("ActionOne");
    RunFrames(1);
    EXPECT_EQ(Aim().CurrState(), before);
}

} // namespace
