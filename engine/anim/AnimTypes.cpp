/*
 * Enters the animation types into the shared TypeRegistry under the string names given here, once
 * per process however often it is called.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Anim {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    // Set before registering, so even a call made during the registrations returns at once.
    done = true;
    TypeRegistry::RegisterAsset<AnimationClip>("AnimationClip");
    TypeRegistry::RegisterAsset<AnimatorController>("AnimatorController");
    TypeRegistry::RegisterAsset<AnimatorOverrideController>("AnimatorOverrideController");
    TypeRegistry::RegisterComponent<Animator>("Animator");
    TypeRegistry::RegisterComponent<LegacyAnimation>("LegacyAnimation");
}

} // namespace Engine::Anim
