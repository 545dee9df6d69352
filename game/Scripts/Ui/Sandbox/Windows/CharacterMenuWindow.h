#pragma once
// The character menu: a pop-up over the HUD where the player picks a body.
#include "Scripts/Ui/Sandbox/Windows/IMenuWindow.h"

#include <string>

namespace Ui::Sandbox::Windows {

class CharacterMenuWindow final : public MenuWindowBase {
public:
    static constexpr const char* NAME = MENU_WINDOW_NAMES[1];

    explicit CharacterMenuWindow(Engine::Di::IObjectResolver& container) : MenuWindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    void AddControllers() override;
};

} // namespace Ui::Sandbox::Windows
