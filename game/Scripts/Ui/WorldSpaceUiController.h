#pragma once
// The controller of the screen markers' view: it shows and hides the view with its windows and has
// no logic of its own.
#include "Scripts/Ui/WorldSpaceUiView.h"

#include "Plugins/WirraUi/UiController.h"

#include <memory>

namespace Ui {

class WorldSpaceUiController final : public WirraUi::UiController<WorldSpaceUiView> {
public:
    explicit WorldSpaceUiController(std::shared_ptr<WorldSpaceUiView> view) : UiController(std::move(view)) {}
};

} // namespace Ui
