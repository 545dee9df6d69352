/*
 * Registers the grounded tuning, from the small sprint, walk and run records up to the asset that
 * joins the grounded and airborne halves. Each level names its nested records as single fields and
 * leaves their contents to the nested type's own Reflect.
 */
#include "Scripts/Core/Player/MovementFSM/Data/PlayerMovementFsmData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Player::MovementFSM::Data {

void PlayerSprintData::Reflect(Engine::TypeBuilder<PlayerSprintData>& b) {
    b.Field("SpeedModifier", &PlayerSprintData::SpeedModifier)
        .Field("RunToSprintTime", &PlayerSprintData::RunToSprintTime);
}

void PlayerWalkData::Reflect(Engine::TypeBuilder<PlayerWalkData>& b) {
    b.Field("SpeedModifier", &PlayerWalkData::SpeedModifier);
}

void PlayerRunData::Reflect(Engine::TypeBuilder<PlayerRunData>& b) {
    b.Field("SpeedModifier", &PlayerRunData::SpeedModifier);
}

// BaseSpeed starts at 0 and the speed modifiers multiply it, so it needs a value from content for
// the body to move: at 0 even the sprint modifier gives 0 * 1.7 = 0.
void PlayerGroundedData::Reflect(Engine::TypeBuilder<PlayerGroundedData>& b) {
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

void PlayerMovementFsmData::Reflect(Engine::TypeBuilder<PlayerMovementFsmData>& b) {
    b.Field("PlayerGroundedData", &PlayerMovementFsmData::PlayerGroundedData)
        .Field("PlayerAirborneData", &PlayerMovementFsmData::PlayerAirborneData);
}

} // namespace Core::Player::MovementFSM::Data
