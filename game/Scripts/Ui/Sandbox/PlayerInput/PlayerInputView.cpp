/*
 * Binds the view to the interaction button and its fill image on the canvas's touch panel, and
 * hands out the references that come from the template. Inject finds the panel and passes it to
 * BindPanel, which fills the handles that the interaction setters use. Those setters test their
 * handles on each call, so they do nothing for a part that is not bound or has been destroyed. The
 * button lists are built anew on each call from the stored handles.
 */
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"

#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

namespace Ui::Sandbox::PlayerInput {

// A false result does not undo the binding: the panel and whatever else was found stay stored.
// With a button but no fill image, for example, SetInteractionVisible still shows and hides the
// button.
bool PlayerInputView::BindPanel(Engine::UI::Touch::TouchControlsPanel& panel) {
    _panel = &panel;
    Engine::UI::Touch::TouchButton* button = panel.FindButton(INTERACTION_BUTTON);
    _interactionButton = button;
    // The filler is looked up below the button's own transform, so a missing button also leaves
    // the filler null.
    Engine::Transform* filler = button ? button->GetTransform().Find(INTERACTION_FILLER) : nullptr;
    _interactionFiller = filler ? filler->GetGameObject().GetComponent<Engine::UI::Image>() : nullptr;
    if (!button || !_interactionFiller) {
        Engine::Log::Error("PlayerInputView: the touch-control panel \"" + panel.GetGameObject().Name() +
                           "\" has no \"" + INTERACTION_BUTTON + "\" button with a \"" + INTERACTION_FILLER +
                           "\" image");
        return false;
    }
    return true;
}

// The resolver's scope has to provide a Canvas. The result of BindPanel is not needed here, as it
// logs its own failure.
void PlayerInputView::Inject(Engine::Di::IObjectResolver& resolver) {
    auto canvas = resolver.Resolve<Engine::UI::Canvas>();
    auto* panel = canvas->GetGameObject().GetComponent<Engine::UI::Touch::TouchControlsPanel>();
    if (!panel) {
        Engine::Log::Error("PlayerInputView: the canvas \"" + canvas->GetGameObject().Name() +
                           "\" has no TouchControlsPanel");
        return;
    }
    BindPanel(*panel);
}

// Show and Hide are called only when the button's state differs from the wanted one, so a caller
// may repeat the same value without triggering them again. The filler's object is simply set
// active or inactive.
void PlayerInputView::SetInteractionVisible(bool visible) {
    if (auto* button = _interactionButton.Get()) {
        if (visible && !button->IsShown()) button->Show();
        if (!visible && button->IsShown()) button->Hide();
    }
    if (auto* filler = _interactionFiller.Get()) filler->GetGameObject().SetActive(visible);
}

// The amount is passed on without clamping, so the caller keeps it within 0..1; 0.5 stands for a
// half-filled image.
void PlayerInputView::SetInteractionFill(float amount) {
    if (auto* filler = _interactionFiller.Get()) filler->SetFillAmount(amount);
}

void PlayerInputView::SetDistanceChangeVisible(bool visible) {
    if (auto* control = _distanceChange.Get()) control->SetActive(visible);
}

// Missing entries stay in the list as null so that positions match the template: with the second
// of three gone the result is first, null, third. Callers therefore test each pointer.
std::vector<InputButtonElement*> PlayerInputView::ButtonElements() const {
    std::vector<InputButtonElement*> elements;
    for (const auto& element : _buttonElements) elements.push_back(element.Get());
    return elements;
}

// Keeps null entries just as ButtonElements does. The pointers are a snapshot, so code that runs
// later should call this again instead of storing the list.
std::vector<AdditionalInputActionButton*> PlayerInputView::AdditionalButtons() const {
    std::vector<AdditionalInputActionButton*> buttons;
    for (const auto& button : _additionalButtons) buttons.push_back(button.Get());
    return buttons;
}

// The name must match exactly, including case. If several objects share it, the first in the
// panel's order is returned.
Engine::UI::Touch::TouchButton* PlayerInputView::FindControlButton(const Engine::UI::Touch::TouchControlsPanel& panel,
                                                                   const std::string& objectName) {
    for (Engine::UI::Touch::TouchButton* button : panel.Buttons())
        if (button && button->GetGameObject().Name() == objectName) return button;
    return nullptr;
}

void PlayerInputView::Reflect(Engine::TypeBuilder<PlayerInputView>& b) {
    // The panel, the interaction button and its filler are reflected like the rest, but BindPanel
    // overwrites all three, so values loaded for them do not outlast a successful panel lookup.
    b.Field("Panel", &PlayerInputView::_panel)
        .Field("DotImg", &PlayerInputView::_dotImg)
        .Field("InteractionFiller", &PlayerInputView::_interactionFiller)
        .Field("InteractionButton", &PlayerInputView::_interactionButton)
        .Field("DistanceChange", &PlayerInputView::_distanceChange)
        .Field("ButtonElements", &PlayerInputView::_buttonElements)
        .Field("AdditionalButtons", &PlayerInputView::_additionalButtons)
        .Field("AdditionalButtonActionProvider", &PlayerInputView::_additionalButtonActionProvider)
        .Field("SwitchWeaponImg", &PlayerInputView::_switchWeaponImg)
        .Field("QuantityInfo", &PlayerInputView::_quantityInfo)
        .Field("QuantityInfoHolder", &PlayerInputView::_quantityInfoHolder);
}

} // namespace Ui::Sandbox::PlayerInput
