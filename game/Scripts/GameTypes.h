#pragma once
// Registers every component and asset type of the game (and, first, the engine's own) with the type registry, so content
// can name them. Called once at start-up, before any content is read.
namespace Game {

void RegisterTypes();

} // namespace Game
