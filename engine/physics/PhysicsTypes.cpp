/*
 * Makes the physics components and the material known to the type registry, and ties range checks
 * to the four components whose numbers could upset the simulation. Each check reads a component
 * through its getters and reports a bad value to the load context under the field's name; it
 * corrects nothing itself.
 */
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

#include <cmath>

namespace Engine::Physics {
namespace {

// Content ranges the simulation needs: a dynamic body's mass and every collider size above 0 (Bullet
// divides by them; a zero-sized shape never touches anything).

void CheckBody(const Rigidbody& body, ILoadContext& ctx) {
    // A kinematic body is let through with whatever mass it has.
    if (!body.IsKinematic()) CheckPositive(ctx, "Mass", body.Mass());
}

void CheckBox(const BoxCollider& box, ILoadContext& ctx) {
    const Vector3 size = box.Size();
    // The comparisons already fail for NaN; isfinite also rejects infinity. A size of (1, 0, 1)
    // gives one error for the whole field, not one per side.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x > 0 && size.y > 0 &&
          size.z > 0))
        FieldError(ctx, "Size", "every side must be above 0");
}

void CheckSphere(const SphereCollider& sphere, ILoadContext& ctx) { CheckPositive(ctx, "Radius", sphere.Radius()); }

// The two fields are tested independently, so one capsule can report both.
void CheckCapsule(const CapsuleCollider& capsule, ILoadContext& ctx) {
    CheckPositive(ctx, "Radius", capsule.Radius());
    CheckPositive(ctx, "Height", capsule.Height());
}

} // namespace

void RegisterTypes() {
    // The flag lives for the whole process, so later calls return before any name is registered
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    AddValueCheck<Rigidbody>(TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody"), CheckBody);
    AddValueCheck<BoxCollider>(TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider"), CheckBox);
    AddValueCheck<SphereCollider>(TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider"), CheckSphere);
    AddValueCheck<CapsuleCollider>(TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider"), CheckCapsule);
    // From here on the types are registered without a value check.
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
    TypeRegistry::RegisterComponent<HingeJoint>("HingeJoint");
    TypeRegistry::RegisterComponent<ConfigurableJoint>("ConfigurableJoint");
    TypeRegistry::RegisterComponent<PointJoint>("PointJoint");
    TypeRegistry::RegisterComponent<FixedJoint>("FixedJoint");
    TypeRegistry::RegisterAsset<PhysicsMaterial>("PhysicsMaterial");
}

} // namespace Engine::Physics
