#pragma once
// One keyed first-person animation of a held item: an animator state of the first-person hands (and
// legs) or a clip of the item's own clip player, how long it holds before a queued one may follow,
// and what comes after it.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Core::Inventory::Items {

/// Which player an entry animates.
enum class AnimatorSelect { HandsAnimator = 0, ItemAnimator = 1 };

struct AnimationBehaviour {
    /// The hands' state name or the item clip's name; its id is what PlayAnim is asked for.
    std::string Key;
    /// Item entries: the hands' grips are on while it plays.
    bool EnableIK = false;
    /// A queued entry may replace this one before its exit time.
    bool CanCancel = false;
    /// Seconds this entry holds before a queued one follows; above 0 (content rule).
    float ExitTime = 0;
    AnimatorSelect AnimatorType = AnimatorSelect::HandsAnimator;
    /// Item entries: the clip played under Key.
    std::shared_ptr<Engine::Anim::AnimationClip> Clip;
    /// When it starts, the entry before it (or "isIdling") is queued to follow.
    bool ReturnToIdle = false;

    /// Run time: seconds left before a queued entry may follow.
    float CurrentExitTime = 0;
    /// Run time: the animator id of Key.
    int HashedKey = 0;

    /// HashedKey = the id of Key.
    void HashKey();

    static void Reflect(Engine::TypeBuilder<AnimationBehaviour>& b);
};

} // namespace Core::Inventory::Items

template <>
struct Engine::EnumNames<Core::Inventory::Items::AnimatorSelect> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Inventory::Items::AnimatorSelect>> Values() {
        using A = Core::Inventory::Items::AnimatorSelect;
        return {{"HandsAnimator", A::HandsAnimator}, {"ItemAnimator", A::ItemAnimator}};
    }
};
