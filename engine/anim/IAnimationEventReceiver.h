#pragma once
// Components that hear the named events of the clips their object's animator plays.
#include <string>

namespace Engine::Anim {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// Called after the animator's update in which the clip time passed the event.
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

} // namespace Engine::Anim
