/*
 * Registers the rigging components under their content names, once per process however often it is
 * called.
 */
#include "engine/rigging/RiggingTypes.h"

#include "engine/rigging/ChainIKConstraint.h"
#include "engine/rigging/MultiAimConstraint.h"
#include "engine/rigging/RigBuilder.h"
#include "engine/rigging/TwoBoneIKConstraint.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Rigging {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // RigConstraint is absent because it is abstract and cannot be created; WeightedBone and
    // RigLayer are plain structs read as fields of their owners.
    TypeRegistry::RegisterComponent<RigBuilder>("RigBuilder");
    TypeRegistry::RegisterComponent<Rig>("Rig");
    TypeRegistry::RegisterComponent<MultiAimConstraint>("MultiAimConstraint");
    TypeRegistry::RegisterComponent<TwoBoneIKConstraint>("TwoBoneIKConstraint");
    TypeRegistry::RegisterComponent<ChainIKConstraint>("ChainIKConstraint");
}

} // namespace Engine::Rigging
