#pragma once
// A state behaviour that publishes its state's enter, update and exit as streams, so code can react
// to an animator state without deriving a behaviour of its own for each reaction.
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine::Anim {

/// What a state behaviour callback saw: the animator, its state and its layer.
struct StateEventInfo {
    Handle<Engine::Anim::Animator> Animator;
    AnimatorStateInfo StateInfo;
    int LayerIndex = 0;
};

class ObservableStateBehaviour : public StateMachineBehaviour {
public:
    ObservableStateBehaviour() = default;
    /// A copy publishes on streams of its own (each animator gets its own copy of a state's behaviours).
    ObservableStateBehaviour(const ObservableStateBehaviour&) : StateMachineBehaviour() {}
    ObservableStateBehaviour& operator=(const ObservableStateBehaviour&) = delete;

    /// Each entry into the state.
    Rx::Stream<StateEventInfo> OnStateEnterAsObservable() const { return Channel(_enter).AsObservable(); }
    /// Each animator update of the state, handed on by OnStateUpdate.
    Rx::Stream<StateEventInfo> OnStateUpdateAsObservable() const { return Channel(_update).AsObservable(); }
    /// Each exit from the state.
    Rx::Stream<StateEventInfo> OnStateExitAsObservable() const { return Channel(_exit).AsObservable(); }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) override;

private:
    using ChannelSlot = std::unique_ptr<Rx::Subject<StateEventInfo>>;
    // Made when first observed; a behaviour nobody watches allocates nothing.
    static Rx::Subject<StateEventInfo>& Channel(ChannelSlot& slot);
    static void Publish(const ChannelSlot& slot, Animator& animator, const AnimatorStateInfo& info, int layer);

    mutable ChannelSlot _enter;
    mutable ChannelSlot _update;
    mutable ChannelSlot _exit;
};

} // namespace Engine::Anim
