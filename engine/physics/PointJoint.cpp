#include "engine/physics/PointJoint.h"

#include "engine/scene/FieldTraits.h"

namespace Engine::Physics {

// Adds no fields of its own to those of Joint.
void PointJoint::Reflect(TypeBuilder<PointJoint>& b) { b.Base<Joint>(); }

} // namespace Engine::Physics
