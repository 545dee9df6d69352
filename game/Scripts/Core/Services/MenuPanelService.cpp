/*
 * Toggles pop-up menus by publishing open messages and tracks the current one by name: selecting
 * the open menu closes it, while another name takes its place.
 */
#include "Scripts/Core/Services/MenuPanelService.h"

#include "Plugins/WirraUi/MessageExtensions.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

namespace Core::Services {

MenuPanelService::MenuPanelService(std::shared_ptr<WirraUi::IUiMessagesPublisherService> uiMessagesPublisherService)
    : _uiMessagesPublisherService(std::move(uiMessagesPublisherService)) {}

void MenuPanelService::SelectMenu(const std::string& menuName) {
    const std::string& open = _currentWindow.Value();
    // Without the empty check, an empty menuName would match the "none open" state and take the
    // close branch.
    if (!open.empty() && open == menuName) {
        CloseMenu();
        return;
    }
    _uiMessagesPublisherService->OpenWindowPublisher().Publish(
        WirraUi::MessageOpenWindow(menuName, false, WirraUi::UiScope::Local));
    _currentWindow.SetValue(menuName);
}

void MenuPanelService::CloseMenu() {
    _currentWindow.SetValue(std::string());
    WirraUi::MessageExtensions::OpenWindow<Ui::Sandbox::Windows::SandboxMainWindow>(
        _uiMessagesPublisherService->OpenWindowPublisher(), WirraUi::UiScope::Local);
}

} // namespace Core::Services
