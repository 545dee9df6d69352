/*
 * Fans a window's state changes out to its controllers. SetState pushes one state on each
 * controller and Back pops one, so the two calls must stay paired; both then apply the result
 * through ProcessState.
 */
#include "Plugins/WirraUi/Window.h"

namespace WirraUi {

void WindowBase::SetState(const UiWindowState& state) {
    for (std::size_t i = 0; i < _controllers.size(); ++i)
        _controllers[i]->SetState(UiControllerState{state.IsActive, state.InFocus, static_cast<int>(i)});
    ProcessState();
}

void WindowBase::Back() {
    for (auto& controller : _controllers) controller->Back();
    ProcessState();
}

std::vector<IUiElement*> WindowBase::GetUiElements() const {
    std::vector<IUiElement*> elements;
    for (const auto& controller : _controllers) {
        auto own = controller->GetUiElements();
        elements.insert(elements.end(), own.begin(), own.end());
    }
    return elements;
}

void WindowBase::Inject(Engine::Di::IObjectResolver&) {
    // A second run would append the same controllers again, and each would then receive two states
    // per SetState.
    if (_injected) return;
    _injected = true;
    AddControllers();
}

void WindowBase::ProcessState() {
    for (auto& controller : _controllers) controller->ProcessStateOrder();
    for (auto& controller : _controllers) controller->ProcessState();
}

} // namespace WirraUi
