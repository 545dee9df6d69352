/*
 * Registers the jump, fall and combined airborne tuning fields by name for the reflection layer.
 * The combined record holds the other two by value, so its two entries lead on to the fields
 * registered for each of them.
 */
#include "Scripts/Core/Player/MovementFSM/Data/PlayerAirborneData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Player::MovementFSM::Data::Airborne {

void PlayerJumpData::Reflect(Engine::TypeBuilder<PlayerJumpData>& b) {
    b.Field("JumpToGroundRayDistance", &PlayerJumpData::JumpToGroundRayDistance)
        .Field("RotateSpeedOnJump", &PlayerJumpData::RotateSpeedOnJump)
        .Field("RotateSpeedOnFall", &PlayerJumpData::RotateSpeedOnFall)
        .Field("JumpForceModifierOnSlopeUpwards", &PlayerJumpData::JumpForceModifierOnSlopeUpwards)
        .Field("JumpForceModifierOnSlopeDownwards", &PlayerJumpData::JumpForceModifierOnSlopeDownwards)
        .Field("RotationData", &PlayerJumpData::RotationData)
        .Field("StationaryForce", &PlayerJumpData::StationaryForce)
        .Field("WeakForce", &PlayerJumpData::WeakForce)
        .Field("MediumForce", &PlayerJumpData::MediumForce)
        .Field("StrongForce", &PlayerJumpData::StrongForce)
        .Field("DecelerationForce", &PlayerJumpData::DecelerationForce);
}

// Both values are positive magnitudes: the falling code compares the vertical velocity with
// -FallSpeedLimit and the height lost since the fall began with the minimum distance.
void PlayerFallData::Reflect(Engine::TypeBuilder<PlayerFallData>& b) {
    b.Field("FallSpeedLimit", &PlayerFallData::FallSpeedLimit)
        .Field("MinimumDistanceToBeConsideredHardFall", &PlayerFallData::MinimumDistanceToBeConsideredHardFall);
}

void PlayerAirborneData::Reflect(Engine::TypeBuilder<PlayerAirborneData>& b) {
    b.Field("JumpData", &PlayerAirborneData::JumpData).Field("FallData", &PlayerAirborneData::FallData);
}

} // namespace Core::Player::MovementFSM::Data::Airborne
