#pragma once
// What an animator plays: a controller, or an override of one that swaps clips.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Asset.h"

#include <memory>

namespace Engine::Anim {

class AnimatorController;

class RuntimeAnimatorController : public Asset {
public:
    /// The state machine played (the base controller of an override); nullptr when unset.
    virtual const AnimatorController* Machine() const = 0;
    /// The clip played in place of `clip` (the clip itself unless overridden).
    virtual std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& clip) const { return clip; }
};

} // namespace Engine::Anim
