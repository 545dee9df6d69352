#pragma once
// Helpers the world's files share (internal to the physics facility): poses of transforms, layer bits
// and the materials behind collision objects.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/World.h"
#include "engine/scene/Transform.h"

namespace Engine::Physics::Detail {

inline btTransform PoseOf(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 1u; }

/// The material of part `index` of an object made here, or null (the default material).
inline const PhysicsMaterial* MaterialAt(const btCollisionObject* object, int index) {
    const Proxy* proxy = World::ProxyOf(object);
    const ColliderState* c = proxy ? proxy->ColliderAt(index) : nullptr;
    return c && c->Component ? c->Component->Material().get() : nullptr;
}

inline float FrictionOf(const PhysicsMaterial* m) { return m ? m->DynamicFriction : 0.6f; }
inline float BounceOf(const PhysicsMaterial* m) { return m ? m->Bounciness : 0.0f; }
inline CombineMode FrictionModeOf(const PhysicsMaterial* m) { return m ? m->FrictionCombine : CombineMode::Average; }
inline CombineMode BounceModeOf(const PhysicsMaterial* m) { return m ? m->BounceCombine : CombineMode::Average; }

} // namespace Engine::Physics::Detail
