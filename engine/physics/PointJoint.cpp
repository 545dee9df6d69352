#include "engine/physics/PointJoint.h"

namespace Engine::Physics {

void PointJoint::Reflect(TypeBuilder<PointJoint>& b) { b.Base<Joint>(); }

} // namespace Engine::Physics
