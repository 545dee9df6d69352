#pragma once
// Braking factors of the three stopping states.
#include "engine/scene/Reflection.h"

namespace Core::Player::MovementFSM::Data::Stopping {

struct PlayerStopData {
    float LightDecelerationForce = 5;
    float MediumDecelerationForce = 6.5f;
    /// Equal to the light value as shipped.
    float HardDecelerationForce = 5;

    static void Reflect(Engine::TypeBuilder<PlayerStopData>& b);
};

} // namespace Core::Player::MovementFSM::Data::Stopping
