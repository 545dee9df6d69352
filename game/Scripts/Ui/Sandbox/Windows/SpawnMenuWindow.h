#pragma once
// The spawn menu: a pop-up over the HUD listing what the player can create.
#include "Scripts/Ui/Sandbox/Windows/IMenuWindow.h"

#include <string>

namespace Ui::Sandbox::Windows {

class SpawnMenuWindow final : public MenuWindowBase {
public:
    static constexpr const char* NAME = MENU_WINDOW_NAMES[0];

    explicit SpawnMenuWindow(Engine::Di::IObjectResolver& container) : MenuWindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    void AddControllers() override;
};

} // namespace Ui::Sandbox::Windows
