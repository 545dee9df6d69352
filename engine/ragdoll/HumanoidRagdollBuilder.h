#pragma once
// Builds a simple humanoid active ragdoll in code: 13 boxes and capsules (pelvis, spine, head, upper and
// lower arms, upper and lower legs, feet) joined by limited six-axis joints, and a standing target
// skeleton (a plain transform hierarchy) that the ragdoll follows; both sit under one root object. The body faces +Z, right is +X, the
// feet stand on the given position.
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Engine::Ragdoll {

class ActiveRagdoll;

/// What the builder made.
struct HumanoidRagdoll {
    /// Holds the ActiveRagdoll; the muscle bodies are its children.
    GameObject* Root = nullptr;
    ActiveRagdoll* Ragdoll = nullptr;
    /// The root of the standing target skeleton (at the feet), a child of Root so copies of Root carry it.
    GameObject* Target = nullptr;
};

class HumanoidRagdollBuilder {
public:
    /// Muscle indices of the built ragdoll (parents come before their children).
    enum MuscleIndex {
        PELVIS,
        SPINE,
        HEAD,
        LEFT_UPPER_ARM,
        LEFT_LOWER_ARM,
        RIGHT_UPPER_ARM,
        RIGHT_LOWER_ARM,
        LEFT_UPPER_LEG,
        LEFT_LOWER_LEG,
        LEFT_FOOT,
        RIGHT_UPPER_LEG,
        RIGHT_LOWER_LEG,
        RIGHT_FOOT,
        MUSCLE_COUNT
    };
    /// Height of the pelvis body's centre above the feet in the standing pose, metres.
    static constexpr float HIPS_HEIGHT = 1.0f;
    /// Total mass, kilograms.
    static constexpr float TOTAL_MASS = 62.0f;

    /// Makes the ragdoll and its target standing at `position`, turned by `rotation`.
    static HumanoidRagdoll Build(const Vector3& position, const Quaternion& rotation = Math::Identity());
};

} // namespace Engine::Ragdoll
