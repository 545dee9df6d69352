/*
 * Enters the ragdoll components in the type registry on the first call and does nothing on later
 * ones.
 */
#include "engine/ragdoll/RagdollTypes.h"

#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/MuscleLink.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Ragdoll {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Content refers to a component by this string, so changing one breaks the content that uses
    // it.
    TypeRegistry::RegisterComponent<ActiveRagdoll>("ActiveRagdoll");
    TypeRegistry::RegisterComponent<BalanceBehaviour>("BalanceBehaviour");
    TypeRegistry::RegisterComponent<ProceduralLegs>("ProceduralLegs");
    TypeRegistry::RegisterComponent<MuscleLink>("MuscleLink");
}

} // namespace Engine::Ragdoll
