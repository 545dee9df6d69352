#pragma once
// The sniper rifle: a plain gun whose press does not raise the aim by itself (its shooting action's
// wait does that), so a press only reaches the slot's action.
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"

namespace Core::Inventory::Items::Weapon {

class SniperProjectileWeaponContext final : public SimpleProjectileWeaponContext {
public:
    /// The slot's OnInputDown, and nothing more; a key without a slot does nothing.
    void InputDown(Actions::ActionKey key) override;

    static void Reflect(Engine::TypeBuilder<SniperProjectileWeaponContext>& b) {
        b.Base<SimpleProjectileWeaponContext>();
    }
};

} // namespace Core::Inventory::Items::Weapon
