#pragma once
// Registers the ragdoll components with content under their class names ("ActiveRagdoll",
// "BalanceBehaviour", "ProceduralLegs", "MuscleLink"). Safe to call more than once.
namespace Engine::Ragdoll {

void RegisterTypes();

} // namespace Engine::Ragdoll
