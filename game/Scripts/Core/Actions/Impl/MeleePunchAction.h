#pragma once
// The punch button of a melee weapon: strikes repeat while it is held.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"

namespace Core::Actions::Impl {

class MeleePunchAction final : public GenericEntityAction<Inventory::Items::Weapon::MeleeWeaponContext> {
public:
    void OnInputDown() override {}
    void OnInput(bool held) override {
        if (auto* weapon = Context()) weapon->UseSimpleAttack(held);
    }
    void OnInputUp() override {}
    void OnDeselect() override {
        if (auto* weapon = Context()) weapon->UseSimpleAttack(false);
    }

    static void Reflect(Engine::TypeBuilder<MeleePunchAction>& b) {}
};

} // namespace Core::Actions::Impl
