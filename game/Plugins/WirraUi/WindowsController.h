#pragma once
// The window stack of one UI scope: it opens, closes and steps back through windows when window
// messages of its scope arrive, and tells who became current.
//
// Full windows replace one another; pop-ups (IPopUp) are drawn over the current full window. The
// "open group" is the stack from its top down to and including the first full window (the whole
// stack when there is none); its visible pop-ups are the top-most pop-up and, below it, those
// marked INoneHidden. Opening a full window over a pop-up hides the group; opening a pop-up over a
// full window keeps the full window shown without focus.
//
// The stack grows by one entry per open: the game reopens the HUD rather than stepping back.
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Plugins/WirraUi/Window.h"
#include "Plugins/WirraUi/WindowMessages.h"
#include "Plugins/WirraUi/WindowState.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/Subscription.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <vector>

namespace WirraUi {

class IWindowsController {
public:
    virtual ~IWindowsController() = default;
    /// The window stack, bottom first.
    virtual const std::vector<std::shared_ptr<IWindow>>& Windows() const = 0;
    /// Steps back until the stack is empty and forgets the current full window.
    virtual void Reset() = 0;
};

class WindowsController final
    : public Engine::Di::Implements<IWindowsController, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    WindowsController(std::vector<std::shared_ptr<IWindow>> windows, std::shared_ptr<IWindowState> windowState,
                      std::shared_ptr<IUiMessagesReceiverService> uiMessagesReceiver,
                      std::shared_ptr<IUiMessagesPublisherService> uiMessagesPublisher, UiScope scope,
                      std::shared_ptr<Engine::UI::Canvas> canvas);

    /// Subscribes to the open, close and back messages of its scope and to open-root.
    void Initialize() override;
    /// Destroys the canvas with every view under it and ends the subscriptions.
    void Dispose() override;

    const std::vector<std::shared_ptr<IWindow>>& Windows() const override { return _windowsStack; }
    void Reset() override;

    /// The current full window; null before the first one opens.
    IWindow* CurrentWindow() const { return _window.get(); }

private:
    void OnOpen(const MessageOpenWindow& message);
    void OnClose(const MessageCloseWindow& message);
    void OnBack();
    void OnOpenRootWindow();

    /// The window a message names by class or by name; throws InvalidOperationException when none.
    std::shared_ptr<IWindow> FindWindow(const MessageOpenWindow& message) const;
    void Open(const std::shared_ptr<IWindow>& window);
    /// Takes the view and focus from what is open, as the window about to open asks.
    void CoverOpenWindows(bool openingPopUp);
    void OpenPreviousWindows();
    /// Makes `window` current (and the full window, unless a pop-up) and tells so.
    void ActiveAndFocus(const std::shared_ptr<IWindow>& window, bool isPopUp);

    /// The stack from its top down to and including the first full window.
    std::vector<std::shared_ptr<IWindow>> OpenGroup() const;
    /// Of `group` (top first): the top-most pop-up and the INoneHidden pop-ups below it.
    static std::vector<std::shared_ptr<IWindow>> VisiblePopUps(const std::vector<std::shared_ptr<IWindow>>& group);
    /// The top-most full window on the stack; null when there is none.
    std::shared_ptr<IWindow> TopFullWindow() const;
    static bool IsPopUp(const IWindow& window);
    static bool IsNoneHidden(const IWindow& window);

    std::vector<std::shared_ptr<IWindow>> _windows;
    std::shared_ptr<IWindowState> _windowState;
    std::shared_ptr<IUiMessagesReceiverService> _uiMessagesReceiver;
    std::shared_ptr<IUiMessagesPublisherService> _uiMessagesPublisher;
    std::vector<std::shared_ptr<IWindow>> _windowsStack;
    std::vector<Engine::Msg::Subscription> _disposables;
    UiScope _scope;
    Engine::Handle<Engine::UI::Canvas> _canvas;
    std::shared_ptr<IWindow> _window;
};

} // namespace WirraUi
