/*
 * Firing happens elsewhere: this action only switches a flag on a weapon. OnExecute leaves the
 * action running after setting the flag, so the weapon keeps shooting until the tree stops the
 * task and OnStop clears it through the same cached handle.
 */
#include "Scripts/Core/Entity/Ai/AiActions/AiShootAction.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/BaseInventory.h"

namespace Core::Entity::Ai::AiActions {

using Inventory::Items::Weapon::ProjectileWeaponContext;

void AiShootAction::OnExecute() {
    // A firearm that is gone (dropped, removed) gives way to the next one of the inventory.
    if (!_weapon.Get()) _weapon = FindFirearm();
    ProjectileWeaponContext* weapon = _weapon.Get();
    if (!weapon) {
        EndAction(false);
        return;
    }
    weapon->_shouldShoot = true;
}

void AiShootAction::OnStop(bool) {
    // The handle is resolved again because the weapon may have vanished during the run; after a
    // failed start it is empty and nothing happens.
    if (ProjectileWeaponContext* weapon = _weapon.Get()) weapon->_shouldShoot = false;
}

ProjectileWeaponContext* AiShootAction::FindFirearm() const {
    // Adapter, body and inventory may each be missing; a gap gives null, which OnExecute turns
    // into failure.
    auto* adapter = agent<Characters::Adapters::AiCharacterAdapter>();
    Characters::CharacterContext* body = adapter ? adapter->CurrentContext() : nullptr;
    Inventory::BaseInventory* inventory = body ? body->Inventory.Get() : nullptr;
    if (!inventory) return nullptr;
    for (const auto& entry : inventory->InventoryItems())
        if (auto* firearm = dynamic_cast<ProjectileWeaponContext*>(entry.ItemContext.Get())) return firearm;
    return nullptr;
}

} // namespace Core::Entity::Ai::AiActions
