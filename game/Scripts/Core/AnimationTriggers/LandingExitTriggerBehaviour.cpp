#include "Scripts/Core/AnimationTriggers/LandingExitTriggerBehaviour.h"

namespace Core::AnimationTriggers {

const std::string& LandingExitTriggerBehaviour::AnimationTriggerKey() const {
    static const std::string key = KEY;
    return key;
}

} // namespace Core::AnimationTriggers
