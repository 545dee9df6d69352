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

    static void Reflect(Engine::TypeBuilder<PlayerSprintData>& b) {
        b.Field("SpeedModifier", &PlayerSprintData::SpeedModifier).Field("RunToSprintTime", &PlayerSprintData::RunToSprintTime);
    }
};

struct PlayerWalkData {
    /// Speed modifier of the aim-walk.
    float SpeedModifier = 0.5f;
    static void Reflect(Engine::TypeBuilder<PlayerWalkData>& b) { b.Field("SpeedModifier", &PlayerWalkData::SpeedModifier); }
};

struct PlayerRunData {
    /// Speed modifier while running.
    float SpeedModifier = 1;
    static void Reflect(Engine::TypeBuilder<PlayerRunData>& b) { b.Field("SpeedModifier", &PlayerRunData::SpeedModifier); }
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

    static void Reflect(Engine::TypeBuilder<PlayerGroundedData>& b) {
        b.Field("BaseSpeed", &PlayerGroundedData::BaseSpeed)
            .Field("GroundToFallRayDistance", &PlayerGroundedData::GroundToFallRayDistance)
            .Field("AimMoveSpeedMlp", &PlayerGroundedData::AimMoveSpeedMlp)
            .Field("SlopeSpeedAngles", &PlayerGroundedData::SlopeSpeedAngles)
            .Field("RotationData", &PlayerGroundedData::RotationData)
            .Field("PlayerSprintData", &PlayerGroundedData::PlayerSprintData)
            .Field("WalkData", &PlayerGroundedData::WalkData)
            .Field("RunData", &PlayerGroundedData::RunData)
            .Field("StopData", &PlayerGroundedData::StopData);
    }
};

class PlayerMovementFsmData final : public Engine::Asset {
public:
    MovementFSM::Data::PlayerGroundedData PlayerGroundedData;
    MovementFSM::Data::Airborne::PlayerAirborneData PlayerAirborneData;

    static void Reflect(Engine::TypeBuilder<PlayerMovementFsmData>& b) {
        b.Field("PlayerGroundedData", &PlayerMovementFsmData::PlayerGroundedData)
            .Field("PlayerAirborneData", &PlayerMovementFsmData::PlayerAirborneData);
    }
};

} // namespace Core::Player::MovementFSM::Data
