#pragma once
// Code attached to an animator state, one instance per animator and state, made from a registered type
// whose fields come from the controller asset.
#include "engine/anim/AnimatorStateInfo.h"

#include <memory>

namespace Engine::Anim {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// When the state starts playing (at the start of a transition into it, or on Play).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) {}
    /// On each animator update in which the state plays, after its time advanced.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) {}
    /// When the state stops playing (at the end of a transition out of it, or when replaced by Play).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) {}
};

} // namespace Engine::Anim
