/*
 * Ties the button's visibility to the stored body alone: OnContextChanged stores it through the
 * base class, then shows or hides, and Hide takes effect only while no body is stored.
 */
#include "Scripts/Ui/Sandbox/PlayerInput/AdditionalSimpleButton.h"

#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::PlayerInput {

void AdditionalSimpleButton::OnContextChanged(Core::Entity::Characters::CharacterContext* context) {
    TactylInputActionButton::OnContextChanged(context);
    if (CharacterContext()) ShowButton();
    else HideButton();
}

void AdditionalSimpleButton::Hide() {
    if (!CharacterContext()) HideButton();
}

void AdditionalSimpleButton::Reflect(Engine::TypeBuilder<AdditionalSimpleButton>& b) {
    b.Base<TactylInputActionButton>();
}

} // namespace Ui::Sandbox::PlayerInput
