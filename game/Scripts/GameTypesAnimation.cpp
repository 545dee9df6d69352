/*
 * Makes the animation classes known by name in two places. Scene components go to TypeRegistry,
 * while behaviours attached to animator states go to StateBehaviourRegistry. A class put in the
 * wrong one would not be found under its name where it is looked up.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/AnimationTriggers/AttackStateBehTrigger.h"
#include "Scripts/Core/AnimationTriggers/LandingExitTriggerBehaviour.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Factory/RigController.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterAnimationTypes() {
    using Engine::TypeRegistry;
    using Engine::Anim::StateBehaviourRegistry;
    TypeRegistry::RegisterComponent<Core::Entity::Characters::CharacterAnimator>("CharacterAnimator");
    TypeRegistry::RegisterComponent<Core::AnimationRigging::MonoRigProvider>("MonoRigProvider");
    TypeRegistry::RegisterComponent<Core::Factory::RigController>("RigController");
    // State behaviours are not scene components, so they have a registry of their own.
    StateBehaviourRegistry::Register<Core::AnimationTriggers::AttackStateBehTrigger>("AttackStateBehTrigger");
    StateBehaviourRegistry::Register<Core::AnimationTriggers::LandingExitTriggerBehaviour>(
        "LandingExitTriggerBehaviour");
}

} // namespace Game::Detail
