#pragma once
// A point-to-point (ball) joint: the bodies share the anchor and turn freely about it.
#include "engine/physics/Joint.h"

namespace Engine::Physics {

class PointJoint final : public Joint {
public:
    JointKind Kind() const override { return JointKind::Point; }
    static void Reflect(TypeBuilder<PointJoint>& b);
};

} // namespace Engine::Physics
