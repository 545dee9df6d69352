#pragma once
// The HUD's touch view: the control panel, the crosshair dot at the screen's centre (where the
// crosshair ray runs: it leaves the camera along its forward axis, so its hit always lies under the
// centre) and the interaction button with its fill image, which the hold-to-use interactor shows
// and fills. The view is made from its own template under the sandbox canvas and bound to the
// canvas's touch-control panel, whose "Interact" button and that button's child "Filler" image it
// drives. It is a view of the HUD window: shown and hidden with it. It also holds the HUD's action
// buttons (each standing for a touch button of the panel), the table of actions the additional
// buttons show, and the selected item's quantity label.
#include "Plugins/WirraUi/UiView.h"
#include "Scripts/Core/Actions/ItemActionProvider.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::PlayerInput {

class InputButtonElement;
class AdditionalInputActionButton;

class PlayerInputView final : public WirraUi::UiView {
public:
    Engine::UI::Touch::TouchControlsPanel* Panel() const { return _panel.Get(); }
    /// The crosshair dot.
    Engine::UI::Image* DotImg() const { return _dotImg.Get(); }
    /// The fill image showing the progress of a timed use.
    Engine::UI::Image* InteractionFiller() const { return _interactionFiller.Get(); }
    Engine::UI::Touch::TouchButton* InteractionButton() const { return _interactionButton.Get(); }

    /// The touch button the view drives, and the name of its fill image below it.
    static constexpr const char* INTERACTION_BUTTON = "Interact";
    static constexpr const char* INTERACTION_FILLER = "Filler";

    /// Takes the panel, its interaction button and fill image; false (logged) when one is missing.
    bool BindPanel(Engine::UI::Touch::TouchControlsPanel& panel);
    /// Binds the touch-control panel of the scope's canvas.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Shows or hides the interaction button together with its fill image.
    void SetInteractionVisible(bool visible);
    /// Sets the fill image's shown part, 0..1.
    void SetInteractionFill(float amount);
    /// The hold-distance control, shown while the physics tool holds something; null when the view has none.
    Engine::GameObject* DistanceChange() const { return _distanceChange.Get(); }
    void SetDistanceChangeVisible(bool visible);

    /// The item action buttons, in template order (null entries for missing ones).
    std::vector<InputButtonElement*> ButtonElements() const;
    /// The buttons that follow the body, the aim and the view.
    std::vector<AdditionalInputActionButton*> AdditionalButtons() const;
    /// The actions the additional buttons show, by their keys.
    Core::Actions::ItemActionProvider& AdditionalButtonActionProvider() { return _additionalButtonActionProvider; }
    /// Held for the content; the HUD does not change it.
    Engine::UI::Image* SwitchWeaponImg() const { return _switchWeaponImg.Get(); }
    /// The selected item's quantity and the object that shows it.
    Engine::UI::Label* QuantityInfo() const { return _quantityInfo.Get(); }
    Engine::GameObject* QuantityInfoHolder() const { return _quantityInfoHolder.Get(); }

    /// The touch button of `panel` whose object is named `objectName` (two buttons may share a control
    /// name, so the object name picks one); null when none.
    static Engine::UI::Touch::TouchButton* FindControlButton(const Engine::UI::Touch::TouchControlsPanel& panel,
                                                             const std::string& objectName);

    static void Reflect(Engine::TypeBuilder<PlayerInputView>& b);

private:
    Engine::Handle<Engine::UI::Touch::TouchControlsPanel> _panel;
    Engine::Handle<Engine::UI::Image> _dotImg;
    Engine::Handle<Engine::UI::Image> _interactionFiller;
    Engine::Handle<Engine::UI::Touch::TouchButton> _interactionButton;
    Engine::Handle<Engine::GameObject> _distanceChange;
    std::vector<Engine::Handle<InputButtonElement>> _buttonElements;
    std::vector<Engine::Handle<AdditionalInputActionButton>> _additionalButtons;
    Core::Actions::ItemActionProvider _additionalButtonActionProvider;
    Engine::Handle<Engine::UI::Image> _switchWeaponImg;
    Engine::Handle<Engine::UI::Label> _quantityInfo;
    Engine::Handle<Engine::GameObject> _quantityInfoHolder;
};

} // namespace Ui::Sandbox::PlayerInput
