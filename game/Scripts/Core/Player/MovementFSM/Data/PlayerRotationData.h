#pragma once
// How fast the body turns toward a new heading.
#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"

namespace Core::Player::MovementFSM::Data {

struct PlayerRotationData {
    /// Only y is used: seconds in which a turn toward a new target yaw completes.
    Engine::Vector3 TargetRotationReachTime{0, 0.14f, 0};

    static void Reflect(Engine::TypeBuilder<PlayerRotationData>& b);
};

} // namespace Core::Player::MovementFSM::Data
