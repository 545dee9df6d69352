/*
 * Adds no settings of its own; reflection exposes just Joint's fields.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Physics {

void FixedJoint::Reflect(TypeBuilder<FixedJoint>& b) { b.Base<Joint>(); }

} // namespace Engine::Physics
