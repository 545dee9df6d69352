#pragma once
// The common base of every weapon item: firearms, melee items, throwing weapons and the spawner.
#include "Scripts/Core/Inventory/Items/ItemContext.h"

namespace Core::Inventory::Items::Weapon {

class WeaponContext : public ItemContext {
public:
    static void Reflect(Engine::TypeBuilder<WeaponContext>& b) { b.Base<ItemContext>(); }
};

} // namespace Core::Inventory::Items::Weapon
