#pragma once
// Which pop-up menu is open. The tab row and the death flow open menus by name through it; closing
// a menu opens the HUD again over it (a new open, not a back step), so the window stack only grows.
#include "Plugins/WirraUi/UiMessagesServices.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/ReactiveProperty.h"

#include <memory>
#include <string>

namespace Core::Services {

class IMenuPanelService {
public:
    virtual ~IMenuPanelService() = default;
    /// The name of the open menu; empty when none is.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<std::string>& OpenedWindow() const = 0;
    /// Closes the menu when it is the open one; otherwise opens it (the open message goes out before
    /// OpenedWindow changes).
    virtual void SelectMenu(const std::string& menuName) = 0;
    /// Set by the death flow while the player is dead; cleared when a new body is made.
    virtual void SetBlockSelectingStatus(bool blocked) = 0;
    /// Empties OpenedWindow, then opens the HUD window again.
    virtual void CloseMenu() = 0;
};

class MenuPanelService final : public Engine::Di::Implements<IMenuPanelService, Engine::Di::IDisposable> {
public:
    explicit MenuPanelService(std::shared_ptr<WirraUi::IUiMessagesPublisherService> uiMessagesPublisherService);

    const Engine::Rx::IReadOnlyReactiveProperty<std::string>& OpenedWindow() const override { return _currentWindow; }
    void SelectMenu(const std::string& menuName) override;
    void SetBlockSelectingStatus(bool blocked) override { _blockStatus = blocked; }
    void CloseMenu() override;
    /// Ends OpenedWindow.
    void Dispose() override { _currentWindow.Dispose(); }

    bool BlockStatus() const { return _blockStatus; }

private:
    std::shared_ptr<WirraUi::IUiMessagesPublisherService> _uiMessagesPublisherService;
    Engine::Rx::ReactiveProperty<std::string> _currentWindow{std::string()};
    bool _blockStatus = false;
};

} // namespace Core::Services
