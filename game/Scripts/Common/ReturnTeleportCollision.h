#pragma once
// The catcher under the level: whatever touches its collider is brought back into the level. A body's
// limb brings back its whole ragdoll, a severed limb itself, anything else the object that carries its
// rigid body; moved bodies keep no velocity. A ragdoll comes back whole: its limbs keep their places
// around its root body (the hips), not around its animated target, which a dead or limp body has left
// behind; its severed limbs stay where they are.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Core::Entity::InteractionLogic {
class CharacterPartDamagable;
}
namespace Engine::Ragdoll {
class ActiveRagdoll;
}

namespace Common {

class ReturnTeleportCollision final : public Engine::Component {
public:
    /// Where a body's ragdoll or a severed limb is put back.
    static inline const Engine::Vector3 LIMB_RETURN_POINT{0, 2, 0};
    /// Where any other object is put back.
    static inline const Engine::Vector3 OBJECT_RETURN_POINT{0, 1, 0};
    /// Most ancestors searched above a limb's parent for its body.
    static constexpr int MAX_BODY_SEARCH_DEPTH = 50;

    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<ReturnTeleportCollision>&) {}

private:
    /// True when `limb` was brought back.
    static bool ReturnLimb(Core::Entity::InteractionLogic::CharacterPartDamagable& limb,
                           const Engine::Collision& collision);
    static void ReturnObject(const Engine::Collision& collision, const Engine::Vector3& position);
    /// Moves the ragdoll's connected bodies and its target to LIMB_RETURN_POINT, the bodies as they lie.
    static void ReturnRagdoll(Engine::Ragdoll::ActiveRagdoll& ragdoll);
};

} // namespace Common
