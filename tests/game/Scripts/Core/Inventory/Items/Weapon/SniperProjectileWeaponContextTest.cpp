// The sniper rifle's press reaches only the slot's action.
#include "game/Scripts/Core/Inventory/Items/Weapon/FirearmFixture.h"

#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/SniperProjectileWeaponContext.h"

namespace {

using namespace FirearmFixture;
using Core::Actions::ActionKey;
using Core::Inventory::Items::Weapon::SniperProjectileWeaponContext;

/// An action asset that counts its presses.
class CountingAction final : public Core::Actions::AbstractScriptableEntityAction {
public:
    void OnDeselect() override {}
    void OnInput(bool) override {}
    void OnInputUp() override {}
    // Only this callback counts, so a press delivered as a held input or a release would leave
    // Presses unchanged.
    void OnInputDown() override { ++Presses; }
    int Presses = 0;
};

using SniperTest = FirearmTest;

TEST_F(SniperTest, APressReachesTheSlotsActionAndAKeyWithoutASlotDoesNothing) {
    auto zoom = std::make_shared<CountingAction>();
    // Added before the gun is built, because the gun's JSON refers to the action by this path. The
    // test keeps its own shared pointer and reads the counter through it.
    reader.AddAsset("actions/Zoom", zoom);
    auto* sniper = MakeGun<SniperProjectileWeaponContext>(
        {{"WeaponData", {{"Velocity", 90}, {"ProjectileKey", "b"}}},
         {"ItemActionProvider",
          {{"Actions", {{{"_abstractEntityAction", "actions/Zoom"}, {"ActionKey", "ActionOne"}}}}}}});
    sniper->InputDown(ActionKey::ActionOne);
    EXPECT_EQ(zoom->Presses, 1);
    // The provider has a single slot, for ActionOne. These two keys match none, so the press ends
    // without an error and the counter stays at 1.
    sniper->InputDown(ActionKey::MainAction);
    sniper->InputDown(ActionKey::AimButton);
    EXPECT_EQ(zoom->Presses, 1);
    EXPECT_EQ(ShotCount(), 0u) << "a press itself fires nothing; the shooting action sets the flag";
}

} // namespace
