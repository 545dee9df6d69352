/*
 * Declares the shop pop-up, which takes its name from the shared menu table and leaves its
 * controllers to AddControllers.
 */
#pragma once
// The shop: a pop-up over the HUD.
#include "Scripts/Ui/Sandbox/Windows/IMenuWindow.h"

#include <string>

namespace Ui::Sandbox::Windows {

class ShopMenuWindow final : public MenuWindowBase {
public:
    // Index 2 is the table's last entry; reordering the table would rename this window.
    static constexpr const char* NAME = MENU_WINDOW_NAMES[2];

    explicit ShopMenuWindow(Engine::Di::IObjectResolver& container) : MenuWindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    void AddControllers() override;
};

} // namespace Ui::Sandbox::Windows
