#pragma once
// Registers the rigging facility's component types with the content loader.

namespace Engine::Rigging {

/// "RigBuilder", "Rig", "MultiAimConstraint", "TwoBoneIKConstraint" and "ChainIKConstraint".
void RegisterTypes();

} // namespace Engine::Rigging
