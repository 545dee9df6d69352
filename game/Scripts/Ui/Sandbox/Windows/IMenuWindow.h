#pragma once
// The pop-up menus that the tab row and the menu panel open by name.
#include "Plugins/WirraUi/Window.h"

#include <array>
#include <string>

namespace Ui::Sandbox::Windows {

class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;
    virtual std::string Name() const = 0;
};

/// The names of the three menu windows, in tab order.
inline constexpr std::array<const char*, 3> MENU_WINDOW_NAMES{"SpawnMenuWindow", "CharacterMenuWindow",
                                                              "ShopMenuWindow"};

/// Base of the menu windows: a pop-up over the HUD, named `NAME`.
class MenuWindowBase : public WirraUi::WindowBase, public WirraUi::IPopUp, public IMenuWindow {
public:
    explicit MenuWindowBase(Engine::Di::IObjectResolver& container) : WindowBase(container) {}
};

} // namespace Ui::Sandbox::Windows
