#pragma once
// The tuning asset of the player's movement state machine: the grounded half (speeds, turning,
// sprint timing, slopes, braking) and the airborne half (jump forces, fall limits).
#include "Scripts/Core/Player/MovementFSM/Data/PlayerAirborneData.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerCurve.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerRotationData.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerStopData.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

namespace Core::Player::MovementFSM::Data {

struct PlayerSprintData {
    /// Speed modifier while sprinting.
    float SpeedModifier = 1.7f;
    /// Seconds of running with forward stick before sprinting starts.
    float RunToSprintTime = 0.5f;

    static void Reflect(Engine::TypeBuilder<PlayerSprintData>& b);
};

struct PlayerWalkData {
    /// Speed modifier of the aim-walk.
    float SpeedModifier = 0.5f;
    static void Reflect(Engine::TypeBuilder<PlayerWalkData>& b);
};

struct PlayerRunData {
    /// Speed modifier while running.
    float SpeedModifier = 1;
    static void Reflect(Engine::TypeBuilder<PlayerRunData>& b);
};

struct PlayerGroundedData {
    /// Horizontal speed, m/s, at speed modifier 1.
    float BaseSpeed = 0;
    /// Length of the downward ray that decides a fall after the ground trigger is left.
    float GroundToFallRayDistance = 1;
    /// Read by no state.
    float AimMoveSpeedMlp = 0.7f;
    /// Slope speed multiplier by ground angle in degrees; 0 stops the float lift at that angle.
    PlayerCurve SlopeSpeedAngles;
    PlayerRotationData RotationData;
    MovementFSM::Data::PlayerSprintData PlayerSprintData;
    PlayerWalkData WalkData;
    PlayerRunData RunData;
    Stopping::PlayerStopData StopData;

    static void Reflect(Engine::TypeBuilder<PlayerGroundedData>& b);
};

class PlayerMovementFsmData final : public Engine::Asset {
public:
    MovementFSM::Data::PlayerGroundedData PlayerGroundedData;
    MovementFSM::Data::Airborne::PlayerAirborneData PlayerAirborneData;

    static void Reflect(Engine::TypeBuilder<PlayerMovementFsmData>& b);
};

} // namespace Core::Player::MovementFSM::Data
