#pragma once
// Controllers: each drives exactly one view through the states its windows give it.
//
// A window sets a state on each of its controllers, then processes them: first every controller's
// order, then every controller's visibility and focus. A controller keeps the states it was given on
// a stack, so a window's Back steps it to the state it had before; a controller shared by several
// windows (a singleton) carries the states of all of them, and the window processed last decides.
#include "Plugins/WirraUi/UiElement.h"
#include "Plugins/WirraUi/UiView.h"
#include "Plugins/WirraUi/UiWindowState.h"

#include "engine/di/Implements.h"
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace WirraUi {

class IUiController {
public:
    virtual ~IUiController() = default;
    virtual bool IsActive() const = 0;
    virtual bool InFocus() const = 0;
    /// Makes `state` current and pushes it on the state stack; applies nothing yet.
    virtual void SetState(const UiControllerState& state) = 0;
    /// Orders the view, when the current state is active.
    virtual void ProcessStateOrder() = 0;
    /// Shows or hides the view and tells a change of focus, when the current state differs.
    virtual void ProcessState() = 0;
    /// Drops the top state; the one below (or the hidden default) becomes current, unapplied.
    virtual void Back() = 0;
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
};

/// Base of every controller over a view of type TView (a UiView or another IUiView component).
/// `Phases...` are further interfaces the controller takes part in (life-cycle phases, its own
/// interface), listed here so the container registers it under all of them.
template <class TView, class... Phases>
class UiController : public Engine::Di::Implements<IUiController, Phases...> {
    static_assert(std::is_base_of_v<IUiView, TView>, "WirraUi: a controller's view implements IUiView");
    static_assert(std::is_base_of_v<Engine::Object, TView>, "WirraUi: a controller's view is a scene component");

public:
    /// The view is made (from its template, hidden) when the controller is.
    explicit UiController(std::shared_ptr<TView> view) : _view(view.get()) {}

    bool IsActive() const override { return _isActive; }
    bool InFocus() const override { return _inFocus; }

    void SetState(const UiControllerState& state) override {
        _currentState = state;
        _states.push_back(state);
    }

    void ProcessStateOrder() override {
        if (_currentState.IsActive) SetOrder(_currentState.Order);
    }

    void ProcessState() override {
        if (_isActive != _currentState.IsActive) {
            _isActive = _currentState.IsActive;
            if (_isActive) Show();
            else Hide();
        }
        if (_inFocus != _currentState.InFocus) {
            _inFocus = _currentState.InFocus;
            OnHasFocus(_inFocus);
        }
    }

    void Back() override {
        if (!_states.empty()) _states.pop_back();
        _currentState = _states.empty() ? _defaultState : _states.back();
    }

    std::vector<IUiElement*> GetUiElements() const override {
        TView* view = View();
        return view ? view->GetUiElements() : std::vector<IUiElement*>{};
    }

    /// The view; null once its scene object is gone (the canvas went with its scene).
    TView* View() const { return _view.Get(); }
    /// The state the controller was last given or stepped back to.
    const UiControllerState& CurrentState() const { return _currentState; }
    /// How many states are on the stack.
    std::size_t StateCount() const { return _states.size(); }

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnHasFocus(bool /*inFocus*/) {}

    void Show() {
        if (TView* view = View()) view->Show();
        OnShow();
    }
    void Hide() {
        if (TView* view = View()) view->Hide();
        OnHide();
    }
    void SetOrder(int index) {
        if (TView* view = View()) view->SetOrder(index);
    }

private:
    Engine::Handle<TView> _view;
    std::vector<UiControllerState> _states;
    const UiControllerState _defaultState{false, false, 0};
    UiControllerState _currentState = _defaultState;
    bool _isActive = false;
    bool _inFocus = false;
};

} // namespace WirraUi
