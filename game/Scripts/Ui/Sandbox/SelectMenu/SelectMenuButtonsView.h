#pragma once
// The HUD's tab row: one WindowButtonElement per pop-up menu. The installer that names its template
// checks it at load: every tab names a menu window, no two tabs name the same one, and every menu
// window has a tab (the death flow opens the character menu, so its tab must be there to be outlined).
#include "Plugins/WirraUi/UiView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/WindowButtonElement.h"

#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {
class ILoadContext;
}

namespace Ui::Sandbox::SelectMenu {

class SelectMenuButtonsView final : public WirraUi::UiView {
public:
    /// The tabs, in row order.
    std::vector<WindowButtonElement*> WindowButtonElements() const;

    static void Reflect(Engine::TypeBuilder<SelectMenuButtonsView>& b);
    /// Reports, at `field` of the asset that names the template, tabs without a button, naming no menu
    /// window or a menu window already named, and menu windows without a tab. Run on a loaded template
    /// (its references resolved).
    static void Check(const SelectMenuButtonsView& view, Engine::ILoadContext& ctx, const std::string& field);

private:
    std::vector<Engine::Handle<WindowButtonElement>> _windowButtonElements;
};

} // namespace Ui::Sandbox::SelectMenu
