#pragma once
// Tuning of the jumping and falling states. In the jump forces y is the upward velocity change, and
// x and z are multiplied by the facing direction's x and z and by RotateSpeedOnJump.
#include "Scripts/Core/Player/MovementFSM/Data/PlayerCurve.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerRotationData.h"

#include "engine/core/Math.h"
#include "engine/scene/Reflection.h"

namespace Core::Player::MovementFSM::Data::Airborne {

struct PlayerJumpData {
    /// Length of the downward ray of the jump's slope correction.
    float JumpToGroundRayDistance = 2;
    /// Multiplier of the horizontal parts of the jump force.
    float RotateSpeedOnJump = 0.25f;
    /// Read by no state.
    float RotateSpeedOnFall = 0.25f;
    /// Read by no state.
    PlayerCurve JumpForceModifierOnSlopeUpwards;
    /// Vertical jump-force multiplier by slope angle (degrees), applied when the body already descends.
    PlayerCurve JumpForceModifierOnSlopeDownwards;
    /// Recorded as the shared RotationData during a jump; the turning time is not changed by it.
    PlayerRotationData RotationData;
    /// From idling and the light landing.
    Engine::Vector3 StationaryForce{0};
    /// From walking.
    Engine::Vector3 WeakForce{0};
    /// From running.
    Engine::Vector3 MediumForce{0};
    /// From sprinting.
    Engine::Vector3 StrongForce{0};
    /// Read by no state (the jump brakes with the shared MovementDecelerationForce).
    float DecelerationForce = 1.5f;

    static void Reflect(Engine::TypeBuilder<PlayerJumpData>& b);
};

struct PlayerFallData {
    /// The largest downward speed of the falling states, m/s.
    float FallSpeedLimit = 10;
    /// Fallen height, metres, from which a landing is hard.
    float MinimumDistanceToBeConsideredHardFall = 3;

    static void Reflect(Engine::TypeBuilder<PlayerFallData>& b);
};

struct PlayerAirborneData {
    PlayerJumpData JumpData;
    PlayerFallData FallData;

    static void Reflect(Engine::TypeBuilder<PlayerAirborneData>& b);
};

} // namespace Core::Player::MovementFSM::Data::Airborne
