/*
 * Turns state callbacks into stream events: each override hands its own slot to Publish, and
 * observing an event is what fills that slot.
 */
#include "engine/anim/ObservableStateBehaviour.h"

#include "engine/anim/Animator.h"

namespace Engine::Anim {

Rx::Subject<StateEventInfo>& ObservableStateBehaviour::Channel(ChannelSlot& slot) {
    // The slots are mutable, so the const stream getters can fill them; later observers share the
    // same subject.
    if (!slot) slot = std::make_unique<Rx::Subject<StateEventInfo>>();
    return *slot;
}

void ObservableStateBehaviour::Publish(const ChannelSlot& slot, Animator& animator, const AnimatorStateInfo& info,
                                       int layer) {
    // An empty slot means nobody has observed this event yet, so it is lost.
    if (slot) slot->OnNext(StateEventInfo{Handle<Animator>(&animator), info, layer});
}

void ObservableStateBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) {
    Publish(_enter, animator, info, layer);
}

void ObservableStateBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int layer) {
    Publish(_update, animator, info, layer);
}

void ObservableStateBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) {
    Publish(_exit, animator, info, layer);
}

} // namespace Engine::Anim
