#pragma once
// The step event of a procedural-legs component: raised once each time a foot touches the ground.
// Listeners are bound in template data (components implementing IStepListener, written with their
// type: {"ref": "Path", "type": "StepReceiver"}) or added in code through AsObservable().
#include "engine/core/Math.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Engine::Ragdoll {

/// One foot touching the ground.
struct LegStep {
    /// Index of the leg within its legs component.
    int Leg = 0;
    /// Strength of the step (0 to 1 for a normal walk).
    float Power = 0;
    /// The right foot (else the left).
    bool IsRight = false;
    /// Where the foot touched, in world space.
    Vector3 Position{0};
    /// The foot's world rotation at the touch.
    Quaternion Rotation{1, 0, 0, 0};
    /// The legs component's kind of step (walk, run, land...).
    int StepType = 0;
};

/// A component that template data binds to a step event.
class IStepListener {
public:
    virtual ~IStepListener() = default;
    virtual void LegAnimatorStepEvent(const LegStep& step) = 0;
};

class StepEvent {
public:
    StepEvent() = default;
    /// Copies the bound listeners; listeners added in code belong to one instance and are not copied.
    StepEvent(const StepEvent& other) : Listeners(other.Listeners) {}
    StepEvent& operator=(const StepEvent& other) {
        Listeners = other.Listeners;
        return *this;
    }

    /// Calls each bound listener that is alive and an IStepListener, in order (each inside the
    /// exception boundary), then publishes the step to the code listeners.
    void Invoke(const LegStep& step) const;
    /// The steps, for listeners added in code.
    Rx::Stream<LegStep> AsObservable() const { return _steps->AsObservable(); }

    /// Bound listeners (template data).
    std::vector<Handle<Component>> Listeners;

    static void Reflect(TypeBuilder<StepEvent>& b);

private:
    std::unique_ptr<Rx::Subject<LegStep>> _steps = std::make_unique<Rx::Subject<LegStep>>();
};

} // namespace Engine::Ragdoll
