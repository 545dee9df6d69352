// The AI character's trigger in the running game, through its shipped tree: a head in sight makes it
// hold its first firearm's trigger, losing the target lets go, and a firearm that is gone gives way to
// the next firearm of the inventory at the next engagement.
#include "game/HeadlessGameFixture.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Db/ObjectsData.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;
using Core::Inventory::Items::Weapon::ProjectileWeaponContext;

class AiShootActionTest : public HeadlessGameFixture {
protected:
    void SetUp() override {
        HeadlessGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterSandbox());
        auto sandbox = Sandbox();
        shooter = sandbox->Resolve<Core::Factory::IAiCharacterFactory>()->CreateObject("pistolman", {-15, 0.1f, -18});
        ASSERT_NE(shooter, nullptr);
        auto* head =
            dynamic_cast<Core::Entity::Head::AiHeadAdapter*>(sandbox->Resolve<Core::Factory::IAiHeadFactory>()->Create(
                "hungry_head", {-15, 0.1f, -8}, Math::Euler(0, 180, 0)));
        ASSERT_TRUE(head && head->CurrentContext());
        // Out of the pistol's way: the test reads the trigger, not the head's fate.
        head->CurrentContext()->Health().SetCurrentHealth(1e6f);
        ASSERT_TRUE(head->CurrentContext()->TryGetAiTarget(headTarget));
        for (const auto& asset : sandbox->Resolve<Db::IObjectsData>()->InventoryData())
            if (asset && asset->Model.Id() == "rifle") Inventory().AddItem(asset->Model, 0);
        RunFrames(2);
    }
    Core::Inventory::BaseInventory& Inventory() const { return *shooter->CurrentContext()->Inventory.Get(); }
    ProjectileWeaponContext* Firearm(const char* id) const {
        for (const auto& entry : Inventory().InventoryItems())
            if (entry.Id() == id) return dynamic_cast<ProjectileWeaponContext*>(entry.ItemContext.Get());
        return nullptr;
    }
    void Engage() {
        shooter->Blackboard()->SetValue("AiTarget", headTarget);
        RunFrames(3);
    }
    void Disengage() {
        shooter->Blackboard()->SetValue("AiTarget", std::shared_ptr<IAiTarget>());
        RunFrames(3);
    }

    AiCharacterAdapter* shooter = nullptr;
    std::shared_ptr<IAiTarget> headTarget;
};

TEST_F(AiShootActionTest, HoldsTheFirstFirearmsTriggerInSightAndTakesTheNextOnceItIsGone) {
    ProjectileWeaponContext* pistol = Firearm("pistol");
    ProjectileWeaponContext* rifle = Firearm("rifle");
    ASSERT_TRUE(pistol && rifle);

    Engage();
    EXPECT_TRUE(pistol->_shouldShoot) << "the first firearm of the inventory fires";
    EXPECT_FALSE(rifle->_shouldShoot);
    Disengage();
    EXPECT_FALSE(pistol->_shouldShoot) << "stopping the action lets go of the trigger";

    Inventory().RemoveItem("pistol");
    RunFrames(1);
    Engage();
    EXPECT_TRUE(rifle->_shouldShoot) << "the next firearm replaces the one that is gone";
}

} // namespace
