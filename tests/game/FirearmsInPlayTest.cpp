// The shipped firearms in the running game: the pistolman carries the pistol from the start, and every
// firearm of the catalogue, put into the player's body and triggered, sends real bullets of its own
// kind from the body with its flash and sound, without an error.
#include "PlayerGameFixture.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"
#include "Scripts/Core/Projectile/ProjectileService.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Core::Inventory::Items::Weapon::ProjectileWeaponContext;

class FirearmsInPlayTest : public PlayerGameFixture {
protected:
    /// The catalogue record of `id`; fails the test when there is none.
    const Db::InventoryObjectData* Record(const std::string& id) {
        auto objects = Sandbox()->Resolve<Db::IObjectsData>();
        for (const auto& asset : objects->InventoryData())
            if (asset && asset->Model.Id() == id) return &asset->Model;
        ADD_FAILURE() << "no catalogue record " << id;
        return nullptr;
    }
    Core::Projectile::ProjectileService& Projectiles() {
        return static_cast<Core::Projectile::ProjectileService&>(
            *Sandbox()->Resolve<Core::Projectile::IProjectileService>());
    }
    /// Live bullets of `key` owned by the player's body.
    int BulletsOf(const std::string& key) {
        int n = 0;
        for (const auto& link : Projectiles().Links())
            if (link->CreationData.ProjectileKey == key && link->Source.Get() == Body()) ++n;
        return n;
    }
};

TEST_F(FirearmsInPlayTest, ThePistolmanHoldsItsPistolAndItFiresFromTheBody) {
    ASSERT_NE(Body(), nullptr);
    RunFrames(2);
    // A new body holds its physics tool first; the pistolman's pistol is the item before it.
    ASSERT_TRUE(Body()->Inventory->TrySelectItem("pistol"));
    auto* pistol =
        dynamic_cast<Core::Inventory::Items::Weapon::SimpleProjectileWeaponContext*>(Body()->Inventory->SelectedItem());
    ASSERT_NE(pistol, nullptr) << "the pistolman carries its pistol";
    EXPECT_EQ(pistol->ItemId, "pistol");
    ASSERT_NE(pistol->MuzzleEffect(), nullptr) << "the muzzle flash comes from the effect table";

    Engine::Audio::RecordingAudio audio; // the running game's plays, from here on
    pistol->_shouldShoot = true;
    RunFrames(3);
    pistol->_shouldShoot = false;
    EXPECT_EQ(BulletsOf(pistol->WeaponData().ProjectileKey), 1) << "one bullet per cooldown";
    EXPECT_EQ(audio.Count("shot_pistol"), 1);
    for (const auto& link : Projectiles().Links())
        EXPECT_NEAR(glm::distance(link->CreationData.Position, Body()->GetTransform().Position()), 0, 2.5f)
            << "the bullet starts at the body";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

TEST_F(FirearmsInPlayTest, InFirstPersonTheFlashLeavesTheHeldModelsMuzzleAndComesBackWhenThePistolGoes) {
    ASSERT_NE(Body(), nullptr);
    RunFrames(2);
    // A new body holds its physics tool first; the pistolman's pistol is the item before it.
    ASSERT_TRUE(Body()->Inventory->TrySelectItem("pistol"));
    auto* pistol =
        dynamic_cast<Core::Inventory::Items::Weapon::SimpleProjectileWeaponContext*>(Body()->Inventory->SelectedItem());
    ASSERT_NE(pistol, nullptr);
    auto* camera = dynamic_cast<Core::CameraSystem::CameraService*>(cameraService.get());
    ASSERT_NE(camera, nullptr);
    camera->SetFirstPerson();
    RunFrames(2);
    Engine::Transform* muzzle = pistol->ModelOrigin(false);
    ASSERT_NE(muzzle, nullptr) << "the first-person model has a muzzle";
    Engine::Handle<VFXData::VFXContext> flash = pistol->MuzzleEffect();
    ASSERT_TRUE(flash);

    pistol->_shouldShoot = true;
    RunFrames(3);
    pistol->_shouldShoot = false;
    ASSERT_EQ(flash->GetTransform().Parent(), muzzle) << "the flash plays at the held model's muzzle";
    EXPECT_NEAR(glm::distance(flash->GetTransform().Position(), muzzle->Position()), 0, 1e-4f);

    Body()->Inventory->RemoveItem("pistol");
    RunFrames(2);
    ASSERT_TRUE(flash) << "the flash outlives the model it hung from";
    EXPECT_FALSE(flash->GetTransform().IsChildOf(&Body()->GetTransform()));
    EXPECT_EQ(flash->GetTransform().Parent()->GetGameObject().Name(), "VFX Pool") << "back in its pool";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

class EveryFirearmTest : public FirearmsInPlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryFirearmTest, TriggeredInThePlayersHandsItFiresItsOwnBullets) {
    ASSERT_NE(Body(), nullptr);
    const Db::InventoryObjectData* record = Record(GetParam());
    ASSERT_NE(record, nullptr);
    Body()->Inventory->AddItem(*record, 1);
    ASSERT_TRUE(Body()->Inventory->TrySelectItem(record->Id()));
    auto* gun = dynamic_cast<ProjectileWeaponContext*>(Body()->Inventory->SelectedItem());
    ASSERT_NE(gun, nullptr) << GetParam() << " is a firearm";
    RunFrames(1);
    gun->_shouldShoot = true;
    const std::string key = gun->WeaponData().ProjectileKey;
    for (int i = 0; i < 90 && BulletsOf(key) == 0; ++i) RunFrames(1);
    gun->_shouldShoot = false;
    EXPECT_GT(BulletsOf(key), 0) << GetParam() << " fires " << key << " bullets within 1.5 s";
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryFirearmTest,
                         ::testing::Values("pistol", "revolver", "rifle", "sniper", "chargegun", "multigun",
                                           "patterngun"),
                         [](const ::testing::TestParamInfo<const char*>& paramInfo) {
                             return std::string(paramInfo.param);
                         });

} // namespace
