#pragma once
// The two routines that turn physics hits into visits of the interaction protocol.
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionResultMeta.h"

#include "engine/camera/Camera.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <span>

namespace Core::Entity::InteractionLogic {

/// Orders hits nearest first; equal distances by the hit collider's instance id.
struct RaycastSort {
    bool operator()(const Engine::Physics::RaycastHit& a, const Engine::Physics::RaycastHit& b) const;
};

class VisiterUtils {
public:
    /// Visits the provider on the hit's collider with the hit's point, normal and distance. Answers
    /// Default without a provider and for an answer that did not interact.
    static InteractionResultMeta RayVisit(const Engine::Physics::RaycastHit& hit, IInteractorVisiter& visiter);

    /// Sphere-casts `ray` over `rayDist` against the interaction layers into `pool` (no allocation) and
    /// visits the providers nearest first, each entity once: `selfUid` and the uid of every provider
    /// that interacted are skipped (uid 0 never is). Returns the first interacting answer that blocks,
    /// else Default.
    static InteractionResultMeta SphereCastVisit(std::uint32_t selfUid, const Engine::Cameras::Ray& ray, float radius,
                                                 std::span<Engine::Physics::RaycastHit> pool, float rayDist,
                                                 IInteractorVisiter& visiter);

    /// The shared comparer, made at first use.
    static const RaycastSort& Sort();
};

} // namespace Core::Entity::InteractionLogic
