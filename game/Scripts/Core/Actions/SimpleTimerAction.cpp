/*
 * Ticks and direct use both fire through Run, and both do nothing while the timer is off.
 */
#include "Scripts/Core/Actions/SimpleTimerAction.h"

namespace Core::Actions {

void SimpleTimerAction::Tick(float deltaTime) {
    _timePassed += deltaTime;
    if (_timePassed >= Time && _canUse) Run();
}

void SimpleTimerAction::UseAction() {
    if (_canUse) Run();
}

void SimpleTimerAction::Run() {
    // Any overshoot is dropped: with Time 0.5 and ticks of 0.2 it fires at 0.6, then at 1.2.
    _timePassed = 0;
    if (_action) _action();
}

} // namespace Core::Actions
