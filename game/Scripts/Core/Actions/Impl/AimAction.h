#pragma once
// The aim button: toggles the player's aim on the bound item, deciding by whether the aim has finished
// raising (IsAiming), not by the state last asked for; lowers it when the item is deselected.
#include "Scripts/Core/Actions/Impl/ItemEntityAction.h"

#include "engine/scene/Object.h"

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Actions::Impl {

class AimAction final : public ItemEntityAction {
public:
    void SetContext(Entity::EntityContext* context) override;
    void OnInputDown() override;
    void OnInput(bool) override {}
    void OnInputUp() override {}
    void OnDeselect() override;

    static void Reflect(Engine::TypeBuilder<AimAction>& b) {}

    /// The holder of the bound item when it is a body.
    Engine::Handle<Entity::Characters::CharacterContext> Owner;
};

} // namespace Core::Actions::Impl
