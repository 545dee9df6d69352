#pragma once
// Registers every component and asset type of the game (and, first, the engine's own) with the type registry, so content
// can name them. Called once at start-up, before any content is read.
namespace Game {

void RegisterTypes();

namespace Detail {
/// Bodies, ragdoll switching, controllers' bases and aim.
void RegisterBodyTypes();
/// Animator glue, trigger behaviours and rigs.
void RegisterAnimationTypes();
/// Damage receivers and scene components.
void RegisterDamageTypes();
} // namespace Detail

} // namespace Game
