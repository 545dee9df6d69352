#pragma once
// Registers the particle facility's component types with the type registry.
namespace Engine::Particles {

/// Registers "ParticleSystem"; calling it again does nothing.
void RegisterTypes();

} // namespace Engine::Particles
