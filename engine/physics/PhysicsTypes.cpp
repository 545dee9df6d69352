#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Physics {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
    TypeRegistry::RegisterComponent<HingeJoint>("HingeJoint");
    TypeRegistry::RegisterComponent<ConfigurableJoint>("ConfigurableJoint");
    TypeRegistry::RegisterComponent<PointJoint>("PointJoint");
    TypeRegistry::RegisterComponent<FixedJoint>("FixedJoint");
    TypeRegistry::RegisterAsset<PhysicsMaterial>("PhysicsMaterial");
}

} // namespace Engine::Physics
