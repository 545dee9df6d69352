#pragma once
// The repeat timer of the melee and throwing weapons: while switched on, runs its callback each time
// `Time` seconds have passed. Time keeps passing while it is off, so the first tick after switching it
// on fires at once when the interval has already gone by.
#include <functional>

namespace Core::Actions {

class SimpleTimerAction {
public:
    explicit SimpleTimerAction(float time) : Time(time) {}

    void SetAction(std::function<void()> action) { _action = std::move(action); }
    /// Switches the timer on or off.
    void CanUse(bool state) { _canUse = state; }
    bool IsOn() const { return _canUse; }
    /// Starts the interval again.
    void Reset() { _timePassed = 0; }
    /// Adds `deltaTime`; when the interval has passed and the timer is on, starts it again and runs the callback.
    void Tick(float deltaTime);
    /// When on: starts the interval again and runs the callback now.
    void UseAction();

    /// The interval in seconds.
    const float Time;

private:
    void Run();

    float _timePassed = 0;
    std::function<void()> _action;
    bool _canUse = false;
};

} // namespace Core::Actions
