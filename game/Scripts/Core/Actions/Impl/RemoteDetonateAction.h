#pragma once
// The detonate button of the remote-charge weapon: a press sets off every charge out.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/C4WeaponContext.h"

namespace Core::Actions::Impl {

class RemoteDetonateAction final : public GenericEntityAction<Inventory::Items::Weapon::C4WeaponContext> {
public:
    void OnInputDown() override {}
    void OnInput(bool held) override {
        if (auto* weapon = Context(); weapon && held) weapon->ExplodeRemote();
    }
    void OnInputUp() override {}
    void OnDeselect() override {
        if (auto* weapon = Context()) weapon->Use(false);
    }

    static void Reflect(Engine::TypeBuilder<RemoteDetonateAction>& b) {}
};

} // namespace Core::Actions::Impl
