#pragma once
// An item action carried out by a body animation: the animation plays the clip and its animation
// event performs the action.
#include "engine/anim/AnimationClip.h"

#include <memory>

namespace Core::Entity::Characters::Adapters {

class IAnimationEntityAction {
public:
    virtual ~IAnimationEntityAction() = default;
    /// The body animation that carries the action out.
    virtual std::shared_ptr<Engine::Anim::AnimationClip> Clip() const = 0;
    /// Performs the action; called by the animation's event.
    virtual void UseFromEvent() = 0;
};

} // namespace Core::Entity::Characters::Adapters
