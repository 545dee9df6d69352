/*
 * Registers the turning time as a whole vector, though only its y part, 0.14 s by default, is
 * used.
 */
#include "Scripts/Core/Player/MovementFSM/Data/PlayerRotationData.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Player::MovementFSM::Data {

void PlayerRotationData::Reflect(Engine::TypeBuilder<PlayerRotationData>& b) {
    b.Field("TargetRotationReachTime", &PlayerRotationData::TargetRotationReachTime);
}

} // namespace Core::Player::MovementFSM::Data
