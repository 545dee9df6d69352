/*
 * Gives the input buttons their shared behaviour, driving a touch button that sits on a separate
 * control panel. Inject finds it by name and keeps handles to it, its animator and its icon; until
 * that succeeds, showing and hiding have nothing to act on. SetUp takes an action and its icon,
 * and ShowButton and HideButton switch the touch button and the icon together. Hide merely
 * forwards to HideButton, so a subclass can put a condition in front of it.
 */
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/touch/TouchControlsPanel.h"

namespace Ui::Sandbox::PlayerInput {

void InputButtonElement::Reflect(Engine::TypeBuilder<InputButtonElement>& b) {
    b.Field("ButtonKey", &InputButtonElement::ButtonKey);
}

Core::Entity::Characters::CharacterContext* TactylInputActionButton::CharacterContext() const {
    return _characterContext.Get();
}

void TactylInputActionButton::OnContextChanged(Core::Entity::Characters::CharacterContext* context) {
    _characterContext = context;
}

void TactylInputActionButton::SetUp(const Core::Actions::IEntityActionController& action) {
    _entityActionData = &action;
    const std::string& icon = action.ActionData().Icon();
    // An action with an empty icon name leaves the present sprite in place.
    if (auto* image = _iconImg.Get(); image && !icon.empty()) image->SetSprite(icon);
}

void TactylInputActionButton::HideButton() {
    // The touch button is told to hide only if it is shown, but the icon below is switched off in
    // either case, so the two cannot drift apart.
    if (auto* button = _controlButton.Get(); button && button->IsShown()) button->Hide();
    if (auto* image = _iconImg.Get()) image->GetGameObject().SetActive(false);
}

void TactylInputActionButton::ShowButton() {
    // Showing restarts the button's grow animation; one already shown stays as it is.
    if (auto* button = _controlButton.Get(); button && !button->IsShown()) button->Show();
    if (auto* image = _iconImg.Get()) image->GetGameObject().SetActive(true);
}

void TactylInputActionButton::Hide() { HideButton(); }

void TactylInputActionButton::Show(Core::Inventory::Items::ItemContext*) { ShowButton(); }

void TactylInputActionButton::Inject(Engine::Di::IObjectResolver& resolver) {
    auto canvas = resolver.TryResolve<Engine::UI::Canvas>();
    // A missing canvas, a missing panel and an unknown button name all end as a null button and
    // the one error below.
    auto* panel = canvas ? canvas->GetGameObject().GetComponent<Engine::UI::Touch::TouchControlsPanel>() : nullptr;
    Engine::UI::Touch::TouchButton* button =
        panel ? PlayerInputView::FindControlButton(*panel, _controlButtonName) : nullptr;
    if (!button) {
        Engine::Log::Error("HUD button \"" + GetGameObject().Name() + "\": the control panel has no touch button \"" +
                           _controlButtonName + "\"");
        return;
    }
    _controlButton = button;
    _controlButtonAnimator = button->GetComponent<Engine::UI::SpriteAnimator>();
    // The icon child is optional: without it _iconImg is null, and the methods above skip the icon
    // but still work the button.
    Engine::Transform* icon = button->GetTransform().Find(ICON_CHILD);
    _iconImg = icon ? icon->GetGameObject().GetComponent<Engine::UI::Image>() : nullptr;
}

void TactylInputActionButton::Reflect(Engine::TypeBuilder<TactylInputActionButton>& b) {
    // ControlButton fills the name that Inject searches for, so the field has to be set before
    // Inject runs.
    b.Base<InputButtonElement>().Field("ControlButton", &TactylInputActionButton::_controlButtonName);
}

} // namespace Ui::Sandbox::PlayerInput
