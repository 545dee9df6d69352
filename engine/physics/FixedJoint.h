#pragma once
// A fixed joint: keeps the bodies' relative pose as it was when the joint was built.
#include "engine/physics/Joint.h"

namespace Engine::Physics {

class FixedJoint final : public Joint {
public:
    JointKind Kind() const override { return JointKind::Fixed; }
    static void Reflect(TypeBuilder<FixedJoint>& b);
};

} // namespace Engine::Physics
