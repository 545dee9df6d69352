/*
 * Delivers a foot landing first to the listeners bound in data, then to the code subscribers.
 */
#include "engine/ragdoll/StepEvent.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"

namespace Engine::Ragdoll {

void StepEvent::Invoke(const LegStep& step) const {
    // Loops over a copy, so a listener may change Listeners during its call without invalidating
    // the iteration.
    const std::vector<Handle<Component>> listeners = Listeners;
    for (const auto& handle : listeners) {
        Component* component = handle.Get();
        auto* listener = dynamic_cast<IStepListener*>(component);
        if (!listener) continue;
        SafeCall("LegAnimatorStepEvent", component, [&] { listener->LegAnimatorStepEvent(step); });
    }
    _steps->OnNext(step);
}

void StepEvent::Reflect(TypeBuilder<StepEvent>& b) { b.Field("Listeners", &StepEvent::Listeners); }

} // namespace Engine::Ragdoll
