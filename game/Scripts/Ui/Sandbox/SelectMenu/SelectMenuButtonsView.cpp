/*
 * Supplies the tab list to the controller and checks a loaded template against the list of menu
 * windows. Check reads the stored handles directly, since WindowButtonElements drops the empty
 * ones that have to be reported.
 */
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"

#include "Scripts/Ui/Sandbox/Windows/IMenuWindow.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

#include <algorithm>
#include <set>
#include <string>

namespace Ui::Sandbox::SelectMenu {

std::vector<WindowButtonElement*> SelectMenuButtonsView::WindowButtonElements() const {
    std::vector<WindowButtonElement*> elements;
    for (const auto& handle : _windowButtonElements)
        if (WindowButtonElement* element = handle.Get()) elements.push_back(element);
    return elements;
}

// Goes on after an error, so one run reports all the problems it finds. With menus A and B and
// tabs A, A, X it reports the second A as already having a tab, X as no menu window, and B as
// having no tab.
void SelectMenuButtonsView::Check(const SelectMenuButtonsView& view, Engine::ILoadContext& ctx,
                                  const std::string& field) {
    const auto& menus = Windows::MENU_WINDOW_NAMES;
    std::set<std::string> named;
    for (std::size_t i = 0; i < view._windowButtonElements.size(); ++i) {
        // The index counts empty entries too, so it matches the position in the template's list.
        const std::string at = "WindowButtonElements[" + std::to_string(i) + "]";
        auto error = [&](const std::string& where, const std::string& message) {
            Engine::FieldError(ctx, field, where + ": " + message);
        };
        const WindowButtonElement* element = view._windowButtonElements[i].Get();
        if (!element) {
            error(at, "no tab element");
            continue;
        }
        // A tab without a button still goes on to the name checks and counts as its menu's tab, so
        // its menu is not reported a second time as having none.
        if (!element->Button()) error(at + "._button", "the tab has no button");
        const std::string& name = element->MenuName();
        // An unknown name is not added to the set, so two tabs with the same unknown name both get
        // this error and not the duplicate one.
        if (std::find(menus.begin(), menus.end(), name) == menus.end())
            error(at + ".MenuName", "\"" + name + "\" is not a menu window");
        else if (!named.insert(name).second) error(at + ".MenuName", "\"" + name + "\" already has a tab");
    }
    for (const char* menu : menus)
        if (!named.contains(menu))
            Engine::FieldError(ctx, field, std::string("WindowButtonElements: no tab opens \"") + menu + "\"");
}

void SelectMenuButtonsView::Reflect(Engine::TypeBuilder<SelectMenuButtonsView>& b) {
    // Check's messages spell out this field name, so the two should be changed together.
    b.Field("WindowButtonElements", &SelectMenuButtonsView::_windowButtonElements);
}

} // namespace Ui::Sandbox::SelectMenu
