#pragma once
// The surface settings of colliders: friction and bounciness, and how two materials combine.
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

namespace Engine::Physics {

/// How the values of two touching materials make the contact's value. When the two differ, the one
/// listed later here wins (Maximum over Multiply over Minimum over Average).
enum class CombineMode { Average, Minimum, Multiply, Maximum };

class PhysicsMaterial : public Asset {
public:
    /// Friction while sliding (the simulation uses one coefficient for sliding and resting).
    float DynamicFriction = 0.6f;
    /// Kept for content; the simulation reads DynamicFriction.
    float StaticFriction = 0.6f;
    /// 0 keeps no energy on impact, 1 bounces back at the same speed.
    float Bounciness = 0;
    CombineMode FrictionCombine = CombineMode::Average;
    CombineMode BounceCombine = CombineMode::Average;

    static void Reflect(TypeBuilder<PhysicsMaterial>& b);
    /// Combines two values as the pair's modes say.
    static float Combine(float a, CombineMode modeA, float b, CombineMode modeB);
};

} // namespace Engine::Physics

template <>
struct Engine::EnumNames<Engine::Physics::CombineMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Physics::CombineMode>> Values() {
        using M = Engine::Physics::CombineMode;
        return {{"Average", M::Average}, {"Minimum", M::Minimum}, {"Multiply", M::Multiply}, {"Maximum", M::Maximum}};
    }
};
