#pragma once
// Holds the trigger of the bound body's firearm while the action runs: at start the first firearm of
// the body's inventory is taken (and kept for later runs while it exists) and its fire flag set; the
// flag is cleared when the tree stops the action. No firearm fails.
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"

#include "engine/bt/Node.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/scene/Object.h"

namespace Core::Entity::Ai::AiActions {

class AiShootAction : public Engine::Bt::ActionTask {
public:
    static void Describe(Engine::Bt::TaskBuilder<AiShootAction>& t) {
        t.Agent<Characters::Adapters::AiCharacterAdapter>("AiCharacterAdapter");
    }

    /// The firearm in use; empty before the first start or once it is gone.
    Inventory::Items::Weapon::ProjectileWeaponContext* Weapon() const { return _weapon.Get(); }

protected:
    void OnExecute() override;
    void OnStop(bool interrupted) override;

private:
    /// The first firearm of the bound body's inventory; null when none.
    Inventory::Items::Weapon::ProjectileWeaponContext* FindFirearm() const;

    Engine::Handle<Inventory::Items::Weapon::ProjectileWeaponContext> _weapon;
};

} // namespace Core::Entity::Ai::AiActions
