/*
 * Turns an entry's key into the id the sequencer finds it by, and lists the fields the loader
 * fills.
 */
#include "Scripts/Core/Inventory/Items/AnimationBehaviour.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void AnimationBehaviour::HashKey() { HashedKey = Engine::Anim::StringToHash(Key); }

// CurrentExitTime and HashedKey are left out because they are worked out at run time.
void AnimationBehaviour::Reflect(Engine::TypeBuilder<AnimationBehaviour>& b) {
    b.Field("Key", &AnimationBehaviour::Key)
        .Field("EnableIK", &AnimationBehaviour::EnableIK)
        .Field("CanCancel", &AnimationBehaviour::CanCancel)
        .Field("ExitTime", &AnimationBehaviour::ExitTime)
        .Field("AnimatorType", &AnimationBehaviour::AnimatorType)
        .Field("Clip", &AnimationBehaviour::Clip)
        .Field("ReturnToIdle", &AnimationBehaviour::ReturnToIdle);
}

} // namespace Core::Inventory::Items
