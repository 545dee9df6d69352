#pragma once
// The HUD controller over the player input view: the view shows and hides with the HUD window.
// The item action buttons it drives arrive with the rest of the HUD.
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "Plugins/WirraUi/UiController.h"

#include <memory>

namespace Ui::Sandbox::PlayerInput {

class PlayerInputController final : public WirraUi::UiController<PlayerInputView> {
public:
    explicit PlayerInputController(std::shared_ptr<PlayerInputView> view) : UiController(std::move(view)) {}
};

} // namespace Ui::Sandbox::PlayerInput
