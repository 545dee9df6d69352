#pragma once
// A button that shows while the player has a body, whatever the body holds (jump, sprint, the
// weapon switch, the camera switch).
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"

namespace Ui::Sandbox::PlayerInput {

class AdditionalSimpleButton final : public AdditionalInputActionButton {
public:
    /// Keeps the body; shows the button for a live one, hides it otherwise.
    void OnContextChanged(Core::Entity::Characters::CharacterContext* context) override;
    /// Hides only while no body is set: the item's buttons hiding leaves this one up.
    void Hide() override;
    bool IsValidAction(Core::Inventory::Items::ItemContext*) const override { return true; }

    static void Reflect(Engine::TypeBuilder<AdditionalSimpleButton>& b);
};

} // namespace Ui::Sandbox::PlayerInput
