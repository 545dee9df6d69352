#pragma once
// Scene queries against the simulated colliders. Results go into caller-owned buffers and the count
// written is returned. Shared rules:
// - `layerMask` has a bit per layer to hit; only the collider's own layer is tested against it.
// - Triggers are included or not as `triggers` says; UseGlobal follows PhysicsWorld::QueriesHitTriggers()
//   (true by default).
// - Ray and sweep hits are sorted by distance (ties by collider creation order); when the buffer is too
//   small the nearest hits are kept. A collider appears once per query.
// - A ray that starts inside a collider does not hit that collider. A sweep reports the colliders that
//   overlap its start shape at distance 0, point (0, 0, 0), normal −direction; a sweep of zero length
//   (or zero direction) is just that overlap.
// - Overlaps come in collider creation order; when the buffer is too small the nearest colliders
//   (deepest into the query shape) are kept.
// - Rays against convex colliders use Bullet's default sub-simplex convex cast, not its GJK cast
//   (kF_UseGjkConvexCastRaytest); triangle meshes skip back faces. Measured in bench_physics on its
//   settled scene of 720 boxes (2000 rays of 40 m across the stacks, bare Bullet): sub-simplex about
//   9 µs a ray, GJK about 18 µs; both find the same hits; the nearest distance is off the exact ray-box
//   distance by a median 0.02 mm (GJK 0.001 mm), and by more than 1 cm on 11 % of the rays (GJK 8 %;
//   a few rays of either land metres off, not traced further). Twice the cost buys too little, so
//   the faster one is kept.
// - Queries see bodies as the last physics step left them; transform moves since then count after the
//   next step or PhysicsWorld::SyncTransforms(). Colliders enabled since then are seen at once.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <span>
#include <vector>

namespace Engine {
class Collider;
}

namespace Engine::Physics {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Every layer.
inline constexpr int ALL_LAYERS = -1;
/// Longest distance a query reaches; an infinite maxDistance stands for this.
inline constexpr float MAX_QUERY_DISTANCE = 100000.0f;
inline constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

/// The nearest hit along the ray within maxDistance.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
             int layerMask = ALL_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Whether the ray hits anything within maxDistance.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
             int layerMask = ALL_LAYERS, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// The nearest hit on the segment from start to end.
bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = ALL_LAYERS,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every hit along the ray, nearest first, into `results`; returns the count written.
int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every hit along the ray, nearest first, replacing the contents of `results`; returns the count.
int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
               float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider a sphere of `radius` meets moving from origin along direction, nearest first.
int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider touching or inside the sphere.
int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Engine::Collider*> results,
                          int layerMask = ALL_LAYERS,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider touching or inside the box of half extents `halfExtents` turned by `orientation`.
int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Engine::Collider*> results,
                       const Quaternion& orientation = Quaternion(1, 0, 0, 0), int layerMask = ALL_LAYERS,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// The point of `collider` nearest to `point`; the point itself when it is inside.
Vector3 ClosestPoint(const Engine::Collider& collider, const Vector3& point);

} // namespace Engine::Physics
