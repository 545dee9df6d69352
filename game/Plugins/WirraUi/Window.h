#pragma once
// Windows: named, ordered groups of controllers that a window stack shows and hides together.
#include "Plugins/WirraUi/UiController.h"
#include "Plugins/WirraUi/UiElement.h"
#include "Plugins/WirraUi/UiWindowState.h"

#include "engine/core/IInjectable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"

#include <memory>
#include <string>
#include <vector>

namespace WirraUi {

class IWindow {
public:
    virtual ~IWindow() = default;
    virtual std::string Name() const = 0;
    /// Gives every controller its share of `state`, then applies them.
    virtual void SetState(const UiWindowState& state) = 0;
    /// Steps every controller back to its previous state, then applies them.
    virtual void Back() = 0;
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
};

/// Marks a window drawn over the current full window.
class IPopUp {
public:
    virtual ~IPopUp() = default;
};

/// Marks a window that stays visible, without focus, when another window opens over it.
class INoneHidden {
public:
    virtual ~INoneHidden() = default;
};

/// Abstract base of windows.
class Window : public Engine::Di::Implements<IWindow> {};

/// A window over controllers resolved from its scope. The controllers are fixed when the container
/// injects the window (RegisterExtensions::RegisterWindow), in the order AddControllers names them;
/// controller i gets draw order i, so the first is drawn on top.
class WindowBase : public Window, public Engine::IInjectable {
public:
    explicit WindowBase(Engine::Di::IObjectResolver& container) : _container(container) {}

    void SetState(const UiWindowState& state) override;
    void Back() override;
    std::vector<IUiElement*> GetUiElements() const override;
    /// Runs AddControllers the first time; later calls do nothing.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    const std::vector<std::shared_ptr<IUiController>>& Controllers() const { return _controllers; }

protected:
    /// Names the window's controllers, in order, with AddController.
    virtual void AddControllers() = 0;

    /// Resolves controller T from the window's scope and appends it.
    template <class T>
    void AddController() {
        _controllers.push_back(_container.Resolve<T>());
    }

private:
    /// Every controller's order, then every controller's state, each in list order.
    void ProcessState();

    std::vector<std::shared_ptr<IUiController>> _controllers;
    Engine::Di::IObjectResolver& _container;
    bool _injected = false;
};

} // namespace WirraUi
