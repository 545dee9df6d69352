/*
 * Sequences first-person animations by passing pointers to entries of Behaviours through three
 * stages. Init files each valid entry in a map by hashed key, PlayAnim moves the found entries
 * into the next slots, and Update starts them through UpdatePair once the current ones allow it.
 * Starting an entry may itself queue a follower through QueueAfter. Since maps and slots point
 * into the Behaviours vector, adding or removing entries there calls for another Init before
 * further use.
 */
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <map>
#include <utility>

namespace Core::Inventory::Items {

using Engine::Anim::Animator;
using Engine::Anim::StringToHash;
using Entity::Characters::AnimatorObserver;

namespace {

const char* FIRST_GRIP = "firstGrip";
const char* SECOND_GRIP = "secondGrip";

// AnimatorType is read from content and may hold a number that is neither enumerator, so the value
// is tested before it picks a map.
bool KnownAnimator(AnimatorSelect type) {
    return type == AnimatorSelect::HandsAnimator || type == AnimatorSelect::ItemAnimator;
}

std::string Describe(const AnimationBehaviour& entry) { return "ItemAnimationBehaviour entry \"" + entry.Key + "\""; }

} // namespace

ItemAnimationBehaviour& ItemAnimationBehaviour::operator=(const ItemAnimationBehaviour& other) {
    if (this == &other) return *this;
    // The slots and maps point into the old Behaviours, so they are emptied before the vector is
    // replaced. Clearing _isInited then keeps Update idle until Init has filed the new entries.
    Dispose();
    ResetEntries();
    _handsBehaviour.clear();
    _itemBehaviour.clear();
    _isInited = false;
    Behaviours = other.Behaviours;
    return *this;
}

ItemAnimationBehaviour::~ItemAnimationBehaviour() { Dispose(); }

// ---- start ----------------------------------------------------------------------------------------

void ItemAnimationBehaviour::Init(Engine::Anim::LegacyAnimation* itemAnimator, Animator* handAnimator,
                                  Animator* legAnimator, AnimationRigging::MonoRigProvider* rigProvider) {
    // A repeated Init first ends the waits on the previous observers and drops the old current and
    // queued entries.
    Dispose();
    ResetEntries();
    _itemAnimator = itemAnimator;
    _handAnimator = handAnimator;
    _legAnimator = legAnimator;
    _rigProvider = rigProvider;
    _handsBehaviour.clear();
    _itemBehaviour.clear();
    for (AnimationBehaviour& entry : Behaviours) {
        // Must come before AddEntry, which files the entry under HashedKey.
        entry.HashKey();
        // A rejected entry does not reach the item player either, so its clip cannot replace the
        // one already added under the same key.
        if (!AddEntry(entry)) continue;
        if (entry.AnimatorType == AnimatorSelect::ItemAnimator && itemAnimator)
            itemAnimator->AddClip(entry.Clip, entry.Key);
    }
    _isInited = true;
    // This only queues idle; it starts with the first Update.
    PlayAnim(IDLE_KEY);
    _handAnimatorObserver = std::make_unique<AnimatorObserver>(handAnimator);
    _legAnimatorObserver = std::make_unique<AnimatorObserver>(legAnimator);
}

bool ItemAnimationBehaviour::AddEntry(AnimationBehaviour& entry) {
    // The finite test is needed for NaN, for which `<= 0` is false.
    if (!std::isfinite(entry.ExitTime) || entry.ExitTime <= 0) {
        Engine::Log::Error(Describe(entry) + ": ExitTime must be above 0 (is " + std::to_string(entry.ExitTime) +
                           "); the entry is left out");
        return false;
    }
    if (!KnownAnimator(entry.AnimatorType)) {
        Engine::Log::Error(Describe(entry) + ": unknown AnimatorType " +
                           std::to_string(static_cast<int>(entry.AnimatorType)) + "; the entry is left out");
        return false;
    }
    // Each animator has its own map, so one key may name both a hands and an item entry, and a
    // single PlayAnim then queues the two together.
    EntryMap& map = entry.AnimatorType == AnimatorSelect::HandsAnimator ? _handsBehaviour : _itemBehaviour;
    if (!map.emplace(entry.HashedKey, &entry).second) {
        Engine::Log::Error(Describe(entry) + ": the key is used twice for the same animator; the second is left out");
        return false;
    }
    return true;
}

// ---- queueing and playing ---------------------------------------------------------------------------

void ItemAnimationBehaviour::PlayAnim(int id) {
    // An id missing from a map leaves that pair's queue as it was. A second request before the
    // next Update replaces the first, so the latest one wins.
    if (auto hands = _handsBehaviour.find(id); hands != _handsBehaviour.end())
        _nextHandAnimationBehaviour = hands->second;
    if (auto item = _itemBehaviour.find(id); item != _itemBehaviour.end()) _nextItemAnimationBehaviour = item->second;
    // Also lets Update run again after Stop.
    _isPlaying = true;
}

void ItemAnimationBehaviour::PlayAnim(const std::string& key) { PlayAnim(StringToHash(key)); }

void ItemAnimationBehaviour::Update(float delta) {
    if (!_isPlaying || !_isInited) return;
    // Hands go before the item: PlayHands releases the grips, and an item entry starting in the
    // same update can then take hold of them again.
    UpdatePair(_currentHandAnimationBehaviour, _nextHandAnimationBehaviour, delta, true);
    UpdatePair(_currentItemAnimationBehaviour, _nextItemAnimationBehaviour, delta, false);
}

void ItemAnimationBehaviour::UpdatePair(AnimationBehaviour*& current, AnimationBehaviour*& next, float delta,
                                        bool hands) {
    if (current) {
        // The countdown runs on below 0 while nothing is queued, so a late request starts at the
        // next Update. With an ExitTime of 0.5 and steps of 0.2, 0.3 and 0.1 remain after two
        // updates, and a queued entry starts on the third.
        current->CurrentExitTime -= delta;
        if (!next || (current->CurrentExitTime > 0 && !current->CanCancel)) return;
    } else if (!next) {
        return;
    }
    if (hands) PlayHands(*next);
    else PlayItem(*next);
}

void ItemAnimationBehaviour::PlayHands(AnimationBehaviour& entry) {
    // Kept before the slot is overwritten, because both the restart test and QueueAfter need the
    // entry that was playing.
    AnimationBehaviour* previous = _currentHandAnimationBehaviour;
    _currentHandAnimationBehaviour = &entry;
    entry.CurrentExitTime = entry.ExitTime;
    const bool restart = previous && previous->Key == entry.Key;
    RestartOrCrossFade(_handAnimator.Get(), entry, restart);
    RestartOrCrossFade(_legAnimator.Get(), entry, restart);
    SetGrips(false);
    // Cleared before QueueAfter, which may fill this slot again; the other way round, the follower
    // would be lost.
    _nextHandAnimationBehaviour = nullptr;
    QueueAfter(entry, previous, _nextHandAnimationBehaviour);
}

void ItemAnimationBehaviour::PlayItem(AnimationBehaviour& entry) {
    AnimationBehaviour* previous = _currentItemAnimationBehaviour;
    _currentItemAnimationBehaviour = &entry;
    entry.CurrentExitTime = entry.ExitTime;
    // Init added the clip under this same key, which is how the player finds it.
    if (Engine::Anim::LegacyAnimation* player = _itemAnimator.Get()) player->Play(entry.Key);
    _nextItemAnimationBehaviour = nullptr;
    SetGrips(entry.EnableIK);
    QueueAfter(entry, previous, _nextItemAnimationBehaviour);
}

// Only the animators that have the state on their first layer follow it (the legs have few states).
void ItemAnimationBehaviour::RestartOrCrossFade(Animator* animator, const AnimationBehaviour& entry, bool restart) {
    if (!animator || !animator->HasState(0, entry.HashedKey)) return;
    if (restart) animator->Play(entry.HashedKey, 0, 0);
    else animator->CrossFade(entry.HashedKey, CROSS_FADE, 0);
}

void ItemAnimationBehaviour::SetGrips(bool enable) {
    AnimationRigging::MonoRigProvider* rigs = _rigProvider.Get();
    if (!rigs) return;
    // Only the grips the provider lists are switched, so an item may have one grip or none.
    for (const char* name : {FIRST_GRIP, SECOND_GRIP})
        if (rigs->Rigs().count(name)) rigs->SetRigStatus(enable, name);
}

void ItemAnimationBehaviour::QueueAfter(const AnimationBehaviour& entry, AnimationBehaviour* previous,
                                        AnimationBehaviour*& next) {
    if (!entry.ReturnToIdle) return;
    // Going from walk to a ReturnToIdle fire queues walk again, while fire replayed over fire
    // queues idle. PlayAnim looks in both maps, so the idle branch can queue an idle entry for the
    // other pair too; the branch below touches this pair alone.
    if (!previous || previous == &entry || previous->ReturnToIdle) PlayAnim(IDLE_KEY);
    else next = previous;
}

// ---- waiting for an event -------------------------------------------------------------------------------

Engine::Async::Task<ItemAnimationBehaviour::TriggerResult> ItemAnimationBehaviour::PlayAnimAsync(const std::string& key,
                                                                                                std::string eventKey) {
    return PlayAnimAsync(StringToHash(key), std::move(eventKey));
}

Engine::Async::Task<ItemAnimationBehaviour::TriggerResult> ItemAnimationBehaviour::PlayAnimAsync(int id,
                                                                                                std::string eventKey) {
    // Only queues the entry. The wait below begins without waiting for Update to start it, so time
    // spent in the queue counts towards the timeout.
    PlayAnim(id);
    auto hands = _handsBehaviour.find(id);
    // The limit comes from the hands entry alone: an ExitTime of 1.2 waits up to 1.2 seconds, and
    // an id found only among the item entries waits 3.
    const float timeout = hands != _handsBehaviour.end() ? hands->second->ExitTime : DEFAULT_EVENT_TIMEOUT;
    // The hands are preferred when they have the trigger; otherwise the legs' observer is used,
    // without a check here that it has it.
    AnimatorObserver* observer = _handAnimatorObserver && _handAnimatorObserver->HasBehaviour(eventKey)
                                     ? _handAnimatorObserver.get()
                                     : _legAnimatorObserver.get();
    // Before Init there are no observers, so the call ends at once without a trigger.
    if (!observer) co_return TriggerResult{false, std::nullopt};
    // Nothing of `this` is touched after the wait: the item may be gone when it ends.
    co_return co_await observer->TryAwaitTrigger(std::move(eventKey), timeout);
}

// ---- stop and end -----------------------------------------------------------------------------------------

void ItemAnimationBehaviour::Stop() {
    if (Engine::Anim::LegacyAnimation* player = _itemAnimator.Get()) {
        player->Stop();
        Engine::Transform& holder = player->GetTransform();
        holder.SetLocalPosition(Engine::Vector3(0));
        holder.SetLocalRotation(Engine::Math::Identity());
    }
    if (Animator* hands = _handAnimator.Get()) hands->Play(EMPTY_STATE);
    // Update now does nothing until the next PlayAnim. The maps and _isInited stay, so no new Init
    // is needed, and with no current entry left the next request starts without waiting for an
    // exit time.
    _isPlaying = false;
    ResetEntries();
}

// Empties the four slots only; the maps still hold the entries for later requests.
void ItemAnimationBehaviour::ResetEntries() {
    _nextHandAnimationBehaviour = nullptr;
    _nextItemAnimationBehaviour = nullptr;
    _currentHandAnimationBehaviour = nullptr;
    _currentItemAnimationBehaviour = nullptr;
}

void ItemAnimationBehaviour::Dispose() {
    // Both observers are null in an item that was never given to Init, and the destructor comes
    // through here as well.
    if (_handAnimatorObserver) _handAnimatorObserver->Dispose();
    if (_legAnimatorObserver) _legAnimatorObserver->Dispose();
}

// ---- content ------------------------------------------------------------------------------------------------

void ItemAnimationBehaviour::Check(const ItemAnimationBehaviour& self, Engine::ILoadContext& ctx) {
    // The scopes nest, so a fault in the third entry is reported under Behaviours and then [2].
    Engine::FieldScope list(ctx, "Behaviours");
    // Keyed by animator and key together, so the same key is accepted once for each animator.
    std::map<std::pair<AnimatorSelect, std::string>, std::size_t> firstOfKey;
    for (std::size_t i = 0; i < self.Behaviours.size(); ++i) {
        const AnimationBehaviour& entry = self.Behaviours[i];
        Engine::FieldScope row(ctx, "[" + std::to_string(i) + "]");
        Engine::CheckPositive(ctx, "ExitTime", entry.ExitTime);
        if (!KnownAnimator(entry.AnimatorType)) {
            Engine::FieldError(ctx, "AnimatorType",
                               "unknown animator " + std::to_string(static_cast<int>(entry.AnimatorType)) +
                                   " (expected HandsAnimator 0 or ItemAnimator 1)");
            // Without a known animator, neither the clip rule nor the duplicate rule can be
            // applied to this entry.
            continue;
        }
        if (entry.AnimatorType == AnimatorSelect::ItemAnimator && !entry.Clip)
            Engine::FieldError(ctx, "Clip", "an ItemAnimator entry needs a clip");
        // emplace keeps the first index, so when entries 1, 4 and 6 share a key, the errors at 4
        // and 6 both point to 1.
        auto [first, added] = firstOfKey.emplace(std::make_pair(entry.AnimatorType, entry.Key), i);
        if (!added)
            Engine::FieldError(ctx, "Key",
                               "\"" + entry.Key + "\" is already the key of Behaviours[" +
                                   std::to_string(first->second) + "] for the same animator");
    }
}

// Only the designer entries are loaded; Init derives the maps from them and receives the players
// as arguments.
void ItemAnimationBehaviour::Reflect(Engine::TypeBuilder<ItemAnimationBehaviour>& b) {
    b.Field("Behaviours", &ItemAnimationBehaviour::Behaviours);
}

} // namespace Core::Inventory::Items
