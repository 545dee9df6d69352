/*
 * Registers the curve's key list, which is all the state that Evaluate works from.
 */
#include "Scripts/Core/Player/MovementFSM/Data/PlayerCurve.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Player::MovementFSM::Data {

void PlayerCurve::Reflect(Engine::TypeBuilder<PlayerCurve>& b) { b.Field("Keys", &PlayerCurve::Keys); }

} // namespace Core::Player::MovementFSM::Data
