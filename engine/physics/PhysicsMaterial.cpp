/*
 * Lists the material's fields for reflection and merges one surface value of two touching
 * colliders.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/scene/FieldTraits.h"

#include <algorithm>

namespace Engine::Physics {

void PhysicsMaterial::Reflect(TypeBuilder<PhysicsMaterial>& b) {
    b.Field("DynamicFriction", &PhysicsMaterial::DynamicFriction)
        .Field("StaticFriction", &PhysicsMaterial::StaticFriction)
        .Field("Bounciness", &PhysicsMaterial::Bounciness)
        .Field("FrictionCombine", &PhysicsMaterial::FrictionCombine)
        .Field("BounceCombine", &PhysicsMaterial::BounceCombine);
}

float PhysicsMaterial::Combine(float a, CombineMode modeA, float b, CombineMode modeB) {
    // The larger enumerator wins, so the declaration order of CombineMode is the priority. For 0.2
    // with Average and 0.8 with Multiply, Multiply is chosen and gives 0.16.
    switch (std::max(modeA, modeB)) {
    case CombineMode::Average: return 0.5f * (a + b);
    case CombineMode::Minimum: return std::min(a, b);
    case CombineMode::Multiply: return a * b;
    case CombineMode::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

} // namespace Engine::Physics
