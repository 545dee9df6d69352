/*
 * Each Observe polls the service it is handed and feeds the result to the observer's own stream,
 * so streams move only when Observe is called.
 */
#include "Scripts/Core/Services/Input/ObservedInput.h"

#include "Scripts/Core/Services/Input/TactylInputService.h"

namespace Core::Services::Input {

void ObservedGetAxis::Observe(IInputService& service) { _reactiveAxis.SetValue(service.GetAxis(KeyName())); }

void ObservedGetAxis2D::Observe(IInputService& service) {
    // Both axes go into one SetValue, so subscribers get one complete pair.
    _reactiveAxis.SetValue(Engine::Vector2(service.GetAxis(KeyName()), service.GetAxis(_keyName2)));
}

void ObservedButton::Observe(IInputService& service) { _boolReactive.SetValue(service.GetButton(KeyName())); }

void ObservedButtonDown::Observe(IInputService& service) {
    if (service.GetButtonDown(KeyName())) _boolReactive.Execute();
}

void ObservedButtonUp::Observe(IInputService& service) {
    if (service.GetButtonUp(KeyName())) _boolReactive.Execute();
}

} // namespace Core::Services::Input
