#pragma once
// One muscle of an active ragdoll: a simulated body, the joint to its parent muscle's body and the
// animated bone it follows.
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine::Ragdoll {

enum class MuscleGroup { Hips, Spine, Head, Arm, Hand, Leg, Foot };

/// Per-muscle multipliers of the ragdoll's weights.
struct MuscleProps {
    /// Multiplies the ragdoll's pin weight for this muscle (0 to 1).
    float PinWeight = 1;
    /// Multiplies the ragdoll's muscle weight for this muscle (0 to 1).
    float MuscleWeight = 1;
    /// Multiplies the body's mass, once, at the ragdoll's first physics step.
    float MassMultiplier = 1;
    static void Reflect(TypeBuilder<MuscleProps>& b);
};

struct Muscle {
    std::string Name;
    /// The animated bone whose world pose the body follows.
    Handle<Transform> Target;
    Handle<Physics::Rigidbody> Body;
    /// The joint to the parent muscle's body; empty for the root muscle.
    Handle<Physics::ConfigurableJoint> Joint;
    MuscleGroup Group = MuscleGroup::Hips;
    MuscleProps Props;
    /// Index of the parent muscle in the ragdoll's list; -1 for the root.
    int Parent = -1;

    static void Reflect(TypeBuilder<Muscle>& b);
};

} // namespace Engine::Ragdoll

template <>
struct Engine::EnumNames<Engine::Ragdoll::MuscleGroup> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Ragdoll::MuscleGroup>> Values() {
        using G = Engine::Ragdoll::MuscleGroup;
        return {{"Hips", G::Hips}, {"Spine", G::Spine}, {"Head", G::Head}, {"Arm", G::Arm},
                {"Hand", G::Hand}, {"Leg", G::Leg},     {"Foot", G::Foot}};
    }
};
