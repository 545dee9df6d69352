/*
 * Registers the three braking factors by name. With the default values light and hard both give 5
 * and medium, at 6.5, is the largest.
 */
#include "Scripts/Core/Player/MovementFSM/Data/PlayerStopData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Player::MovementFSM::Data::Stopping {

void PlayerStopData::Reflect(Engine::TypeBuilder<PlayerStopData>& b) {
    b.Field("LightDecelerationForce", &PlayerStopData::LightDecelerationForce)
        .Field("MediumDecelerationForce", &PlayerStopData::MediumDecelerationForce)
        .Field("HardDecelerationForce", &PlayerStopData::HardDecelerationForce);
}

} // namespace Core::Player::MovementFSM::Data::Stopping
