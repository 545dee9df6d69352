/*
 * Supplies the fixed key and adds no fields of its own.
 */
#include "Scripts/Core/AnimationTriggers/LandingExitTriggerBehaviour.h"

#include "engine/scene/FieldTraits.h"

namespace Core::AnimationTriggers {

const std::string& LandingExitTriggerBehaviour::AnimationTriggerKey() const {
    // The method returns a reference, so the string must outlive the call; a temporary made from
    // KEY would dangle.
    static const std::string key = KEY;
    return key;
}

void LandingExitTriggerBehaviour::Reflect(Engine::TypeBuilder<LandingExitTriggerBehaviour>& b) {
    b.Base<AnimationStateBehaviourTrigger>();
}

} // namespace Core::AnimationTriggers
