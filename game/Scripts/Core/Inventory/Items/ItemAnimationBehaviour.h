#pragma once
// The first-person animation sequencer of a held item. Each entry of Behaviours is keyed by an animator
// state of the first-person hands (HandsAnimator; the legs follow when they have the state) or by a
// clip of the item's clip player (ItemAnimator). Hands and item run as two independent pairs of
// current and next entry:
//  - PlayAnim(id) queues the entries of that id as the next ones; Update plays a queued entry once the
//    current one's exit time has run out, at once when the current one CanCancel, or at once when
//    nothing plays.
//  - Playing the hands entry that already plays restarts its state from the start; another one is
//    cross-faded to over 0.1 of the state (first layer). Playing any hands entry lets go of the hands'
//    grips; an item entry holds them exactly when EnableIK.
//  - A ReturnToIdle entry queues the entry that played before it; "isIdling" instead when it replayed
//    over itself, when nothing played before it, or when the one before it is itself a ReturnToIdle
//    entry (so two of them back to back end in idle rather than queueing each other for ever).
// Content rules (checked at load by Check): every ExitTime above 0, AnimatorType
// one of the two values, no key twice for the same animator. Init logs an entry that breaks them once
// and leaves it out, so asking for it does nothing.
#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Characters/AnimatorObserver.h"
#include "Scripts/Core/Inventory/Items/AnimationBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/async/Task.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Inventory::Items {

class ItemAnimationBehaviour {
public:
    using TriggerResult = Entity::Characters::AnimatorObserver::TriggerResult;

    /// The state (and entry) the sequencer starts in and returns to.
    static constexpr const char* IDLE_KEY = "isIdling";
    /// The hands' state played by Stop.
    static constexpr const char* EMPTY_STATE = "Empty";
    /// Cross-fade between two different hands states, in cycles of the playing state.
    static constexpr float CROSS_FADE = 0.1f;
    /// Seconds PlayAnimAsync waits for its event when the id has no hands entry.
    static constexpr float DEFAULT_EVENT_TIMEOUT = 3;

    ItemAnimationBehaviour() = default;
    /// Copies the designer entries only; the run-time state belongs to one item.
    ItemAnimationBehaviour(const ItemAnimationBehaviour& other) : Behaviours(other.Behaviours) {}
    ItemAnimationBehaviour& operator=(const ItemAnimationBehaviour& other);
    ~ItemAnimationBehaviour();

    /// Takes the first-person players, sorts the entries by animator, adds the item clips to the item
    /// player under their keys, starts "isIdling" and observes the hands' and legs' triggers.
    void Init(Engine::Anim::LegacyAnimation* itemAnimator, Engine::Anim::Animator* handAnimator,
              Engine::Anim::Animator* legAnimator, AnimationRigging::MonoRigProvider* rigProvider);
    /// Queues the hands and item entries of animator id `id` (an id neither has changes nothing else).
    void PlayAnim(int id);
    void PlayAnim(const std::string& key);
    /// Counts down the current entries and plays the queued ones (see the rules above).
    void Update(float delta);
    /// Queues `key` and waits for the trigger `eventKey` on the hands (or else the legs), for the hands
    /// entry's exit time or DEFAULT_EVENT_TIMEOUT without one. (false, nullopt) on time-out or when
    /// neither animator has the trigger; canceled by Dispose.
    Engine::Async::Task<TriggerResult> PlayAnimAsync(const std::string& key, std::string eventKey);
    Engine::Async::Task<TriggerResult> PlayAnimAsync(int id, std::string eventKey);
    /// Stops the item clips, puts the item holder back at its origin, plays "Empty" on the hands and
    /// forgets the current and queued entries.
    void Stop();
    /// Ends both trigger observers, cancelling their pending waits.
    void Dispose();

    bool IsInited() const { return _isInited; }
    bool IsPlaying() const { return _isPlaying; }
    const AnimationBehaviour* CurrentHandAnimation() const { return _currentHandAnimationBehaviour; }
    const AnimationBehaviour* NextHandAnimation() const { return _nextHandAnimationBehaviour; }
    const AnimationBehaviour* CurrentItemAnimation() const { return _currentItemAnimationBehaviour; }
    const AnimationBehaviour* NextItemAnimation() const { return _nextItemAnimationBehaviour; }

    /// Designer-set entries.
    std::vector<AnimationBehaviour> Behaviours;

    static void Reflect(Engine::TypeBuilder<ItemAnimationBehaviour>& b);
    /// Run by the loader once the entries are read: reports every entry that breaks the content rules,
    /// naming its field.
    static void Check(const ItemAnimationBehaviour& self, Engine::ILoadContext& ctx);

private:
    using EntryMap = std::unordered_map<int, AnimationBehaviour*>;

    bool AddEntry(AnimationBehaviour& entry);
    void UpdatePair(AnimationBehaviour*& current, AnimationBehaviour*& next, float delta, bool hands);
    void PlayHands(AnimationBehaviour& entry);
    void PlayItem(AnimationBehaviour& entry);
    void RestartOrCrossFade(Engine::Anim::Animator* animator, const AnimationBehaviour& entry, bool restart);
    void SetGrips(bool enable);
    void QueueAfter(const AnimationBehaviour& entry, AnimationBehaviour* previous, AnimationBehaviour*& next);
    void ResetEntries();

    EntryMap _handsBehaviour;
    EntryMap _itemBehaviour;
    AnimationBehaviour* _nextHandAnimationBehaviour = nullptr;
    AnimationBehaviour* _nextItemAnimationBehaviour = nullptr;
    AnimationBehaviour* _currentHandAnimationBehaviour = nullptr;
    AnimationBehaviour* _currentItemAnimationBehaviour = nullptr;
    Engine::Handle<Engine::Anim::LegacyAnimation> _itemAnimator;
    Engine::Handle<Engine::Anim::Animator> _handAnimator;
    Engine::Handle<Engine::Anim::Animator> _legAnimator;
    bool _isInited = false;
    bool _isPlaying = false;
    Engine::Handle<AnimationRigging::MonoRigProvider> _rigProvider;
    std::unique_ptr<Entity::Characters::AnimatorObserver> _handAnimatorObserver;
    std::unique_ptr<Entity::Characters::AnimatorObserver> _legAnimatorObserver;
};

} // namespace Core::Inventory::Items
