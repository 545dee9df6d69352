/*
 * Overrides the press handling so that it only looks up the key's slot and forwards to its action.
 */
#include "Scripts/Core/Inventory/Items/Weapon/SniperProjectileWeaponContext.h"

namespace Core::Inventory::Items::Weapon {

void SniperProjectileWeaponContext::InputDown(Actions::ActionKey key) {
    const auto* map = ActionProvider().EntityActions();
    if (!map) return;
    auto it = map->find(key);
    if (it == map->end()) return;
    // A slot may hold no action, and the press is then dropped.
    if (Actions::IEntityAction* action = it->second->EntityAction()) action->OnInputDown();
}

} // namespace Core::Inventory::Items::Weapon
