#pragma once
// The kick button of a melee weapon: one leg kick, a body animation whose event lands the blow.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Entity/Characters/Adapters/IAnimationEntityAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"

namespace Core::Actions::Impl {

class MeleeLegKickAction final : public GenericEntityAction<Inventory::Items::Weapon::MeleeWeaponContext>,
                                 public Entity::Characters::Adapters::IAnimationEntityAction {
public:
    void OnInputDown() override {
        if (auto* weapon = Context()) weapon->UseComplexAttack(this);
    }
    void OnInput(bool) override {}
    void OnInputUp() override {}
    void OnDeselect() override {}

    /// The stationary attack plays the body's own kick; the action names no clip.
    std::shared_ptr<Engine::Anim::AnimationClip> Clip() const override { return nullptr; }
    void UseFromEvent() override {
        if (auto* weapon = Context()) weapon->Kick();
    }

    static void Reflect(Engine::TypeBuilder<MeleeLegKickAction>& b) {}
};

} // namespace Core::Actions::Impl
