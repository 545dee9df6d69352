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
/// Inventories, the item base, action slots and the shared item actions.
void RegisterItemTypes();
/// Held item models and the first-person animation sequencer.
void RegisterItemModelTypes();
/// Firearms and shot patterns.
void RegisterFirearmTypes();
/// Melee, throwing, remote-charge and spawner weapons.
void RegisterWeaponTypes();
/// Thrown entities: explosives, charges, mines and sticking.
void RegisterExplosiveTypes();
/// Behaviour-tree leaf tasks and the AI body's input holder.
void RegisterAiTaskTypes();
/// The path grid and flying movement.
void RegisterPathfindingTypes();
/// Target selectors, sensors, AI items and the blackboards' object types.
void RegisterAiTypes();
/// The ticket wallet, the world use objects and supply crates, their markers and the shop.
void RegisterTicketTypes();
} // namespace Detail

} // namespace Game
