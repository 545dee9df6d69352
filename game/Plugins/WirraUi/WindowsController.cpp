/*
 * Keeps a stack of open windows and moves visibility and focus between them as open, close, back
 * and open-root messages arrive. Opening first covers what is on show, then pushes the new window
 * and activates it; going back pops the top window and uncovers what lay beneath. Covering pushes
 * a state on a window's controllers and uncovering pops one, so OpenPreviousWindows must step back
 * exactly the windows that CoverOpenWindows touched. _window holds the current full window, the
 * one that pop-ups are drawn over.
 */
#include "Plugins/WirraUi/WindowsController.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <typeinfo>

namespace WirraUi {

// Subscribes to nothing yet; the controller reacts to messages only after Initialize.
WindowsController::WindowsController(std::vector<std::shared_ptr<IWindow>> windows,
                                     std::shared_ptr<IWindowState> windowState,
                                     std::shared_ptr<IUiMessagesReceiverService> uiMessagesReceiver,
                                     std::shared_ptr<IUiMessagesPublisherService> uiMessagesPublisher, UiScope scope,
                                     std::shared_ptr<Engine::UI::Canvas> canvas)
    : _windows(std::move(windows)), _windowState(std::move(windowState)),
      _uiMessagesReceiver(std::move(uiMessagesReceiver)), _uiMessagesPublisher(std::move(uiMessagesPublisher)),
      _scope(scope), _canvas(canvas.get()) {}

// The callbacks capture this, so the subscriptions kept in _disposables must not outlive the
// controller.
void WindowsController::Initialize() {
    auto& receiver = *_uiMessagesReceiver;
    _disposables.push_back(receiver.OpenWindowSubscriber().Subscribe([this](const MessageOpenWindow& m) { OnOpen(m); },
                                                                     {UiMessageFilter<MessageOpenWindow>(_scope)}));
    _disposables.push_back(receiver.CloseWindowSubscriber().Subscribe(
        [this](const MessageCloseWindow& m) { OnClose(m); }, {UiMessageFilter<MessageCloseWindow>(_scope)}));
    _disposables.push_back(receiver.BackWindowSubscriber().Subscribe([this](const MessageBackWindow&) { OnBack(); },
                                                                     {UiMessageFilter<MessageBackWindow>(_scope)}));
    // Open-root carries no scope: every window stack hears it.
    _disposables.push_back(
        receiver.OpenRootWindowSubscriber().Subscribe([this](const MessageOpenRootWindow&) { OnOpenRootWindow(); }));
}

void WindowsController::Dispose() {
    // The canvas may already have gone with its scene, in which case there is nothing to destroy.
    if (Engine::UI::Canvas* canvas = _canvas.Get()) Engine::SceneManager::Destroy(&canvas->GetGameObject());
    _disposables.clear();
}

void WindowsController::Reset() {
    while (!_windowsStack.empty()) OnBack();
    // OnBack leaves _window untouched once the stack is empty, so the last full window would
    // otherwise still count as current.
    _window = nullptr;
}

// ---- open ----

std::shared_ptr<IWindow> WindowsController::FindWindow(const MessageOpenWindow& message) const {
    // A type takes precedence over a name. The comparison uses the exact dynamic type, so asking
    // for a base class does not find a window derived from it.
    if (message.Type) {
        for (const auto& window : _windows)
            if (std::type_index(typeid(*window)) == *message.Type) return window;
        throw Engine::InvalidOperationException("No window of type '" + Engine::Di::TypeName(*message.Type) +
                                                "' is registered.");
    }
    // With duplicate names, the first window in the list wins.
    for (const auto& window : _windows)
        if (window->Name() == message.Name) return window;
    throw Engine::InvalidOperationException("No window is named '" + message.Name + "'.");
}

// FindWindow throws before Open starts, so a request for an unknown window leaves the stack as it
// was.
void WindowsController::OnOpen(const MessageOpenWindow& message) { Open(FindWindow(message)); }

void WindowsController::Open(const std::shared_ptr<IWindow>& window) {
    const bool isPopUp = IsPopUp(*window);
    // Must run before the push, because it takes the top of the stack as the window being covered,
    // and before ActiveAndFocus, which replaces _window.
    if (!_windowsStack.empty()) CoverOpenWindows(isPopUp);
    _windowsStack.push_back(window);
    _windowState->SetCurrentWindowName(window->Name());
    window->SetState(UiWindowState::IsActiveAndFocus);
    _uiMessagesPublisher->MessageShowWindowPublisher().Publish(MessageShowWindow{window.get()});
    ActiveAndFocus(window, isPopUp);
}

void WindowsController::CoverOpenWindows(bool openingPopUp) {
    const std::shared_ptr<IWindow> top = _windowsStack.back();
    if (IsPopUp(*top)) {
        // Pop-up over pop-up: only the top one gets a new state. The full window below already
        // lost its focus when the first pop-up opened.
        if (openingPopUp) {
            top->SetState(IsNoneHidden(*top) ? UiWindowState::IsActiveNotFocus : UiWindowState::NotActiveNotFocus);
            return;
        }
        // A full window over pop-ups hides the whole group. With A full and P a pop-up on it,
        // opening B gives A and P one hidden state each, which going back from B removes again.
        const auto group = OpenGroup();
        group.back()->SetState(UiWindowState::NotActiveNotFocus);
        for (const auto& popUp : VisiblePopUps(group)) popUp->SetState(UiWindowState::NotActiveNotFocus);
        return;
    }
    if (!_window) return;
    // The full window stays visible under a pop-up, or under any window if it is marked
    // INoneHidden.
    if (openingPopUp || IsNoneHidden(*top)) _window->SetState(UiWindowState::IsActiveNotFocus);
    else _window->SetState(UiWindowState::NotActiveNotFocus);
}

void WindowsController::ActiveAndFocus(const std::shared_ptr<IWindow>& window, bool isPopUp) {
    // A pop-up does not replace the full window, which is how later calls can tell whether the
    // full window has changed.
    if (!isPopUp) _window = window;
    _uiMessagesPublisher->MessageActiveWindowPublisher().Publish(MessageActiveWindow{window.get()});
    _uiMessagesPublisher->MessageFocusWindowPublisher().Publish(MessageFocusWindow{window.get()});
}

// ---- close and back ----

void WindowsController::OnClose(const MessageCloseWindow& message) {
    if (_windowsStack.empty()) return;
    const std::shared_ptr<IWindow> top = _windowsStack.back();
    if (!message.Type || std::type_index(typeid(*top)) != *message.Type) {
        // Stepping the top window back while it stays on the stack would leave its controllers out of
        // step with the stack, so a close naming another window changes nothing.
        Engine::Log::Warning(
            "WindowsController: close of " +
            (message.Type ? "'" + Engine::Di::TypeName(*message.Type) + "'" : std::string("an unnamed window")) +
            " ignored: the top window is '" + top->Name() + "'");
        return;
    }
    _windowsStack.pop_back();
    top->Back();
}

void WindowsController::OnBack() {
    if (_windowsStack.empty()) return;
    const std::shared_ptr<IWindow> top = _windowsStack.back();
    _windowsStack.pop_back();
    top->Back();
    OpenPreviousWindows();
}

// Undoes one CoverOpenWindows after the top window has left the stack. Comparing the full window
// now on top with _window tells which kind of window was left: if they differ, a full window was;
// if they are equal, a pop-up was.
void WindowsController::OpenPreviousWindows() {
    if (_windowsStack.empty()) return;
    const auto group = OpenGroup();
    const auto popUps = VisiblePopUps(group);
    const std::shared_ptr<IWindow> first = TopFullWindow();
    const std::shared_ptr<IWindow> old = _window;

    std::shared_ptr<IWindow> target;
    bool targetIsPopUp = false;
    // The full window was given a covering state if it lay directly under the window just left, or
    // if a full window was opened over its group. When a pop-up closes over another pop-up neither
    // holds, and stepping the full window back would lose a state it still needs.
    if (popUps.empty() || first != old) {
        target = group.back();
        target->Back();
        _window = target;
    }
    if (!popUps.empty()) {
        // The list runs from the top down, so its front is the topmost pop-up, and that one takes
        // the focus instead of the full window.
        target = popUps.front();
        targetIsPopUp = true;
        target->Back();
        // The lower visible pop-ups were given a state only when a full window covered the group,
        // so only then do they step back.
        if (first != old)
            for (std::size_t i = 1; i < popUps.size(); ++i) popUps[i]->Back();
    }
    _windowState->SetCurrentWindowName(target->Name());
    ActiveAndFocus(target, targetIsPopUp);
}

// With four windows open this goes back three times; with one or none it does nothing. Each step
// runs the full OnBack, so the windows in between are uncovered and announced on the way.
void WindowsController::OnOpenRootWindow() {
    while (_windowsStack.size() > 1) OnBack();
}

// ---- stack queries ----

std::vector<std::shared_ptr<IWindow>> WindowsController::OpenGroup() const {
    std::vector<std::shared_ptr<IWindow>> group;
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it) {
        group.push_back(*it);
        if (!IsPopUp(**it)) break;
    }
    return group;
}

std::vector<std::shared_ptr<IWindow>>
WindowsController::VisiblePopUps(const std::vector<std::shared_ptr<IWindow>>& group) {
    // The topmost pop-up always counts, and lower ones only if marked INoneHidden, since the
    // others were hidden when a pop-up opened over them. This relies on the group being ordered
    // from the top down.
    std::vector<std::shared_ptr<IWindow>> visible;
    for (const auto& window : group) {
        if (!IsPopUp(*window)) continue;
        if (visible.empty() || IsNoneHidden(*window)) visible.push_back(window);
    }
    return visible;
}

std::shared_ptr<IWindow> WindowsController::TopFullWindow() const {
    for (auto it = _windowsStack.rbegin(); it != _windowsStack.rend(); ++it)
        if (!IsPopUp(**it)) return *it;
    // Reached when the stack is empty or holds only pop-ups.
    return nullptr;
}

bool WindowsController::IsPopUp(const IWindow& window) { return dynamic_cast<const IPopUp*>(&window) != nullptr; }

bool WindowsController::IsNoneHidden(const IWindow& window) {
    return dynamic_cast<const INoneHidden*>(&window) != nullptr;
}

} // namespace WirraUi
