/*
 * Answers ray, sweep and overlap queries by running Bullet's tests with collector callbacks. Each
 * query gets the flushed world from Ready(), clears a per-thread list of findings, and lets a
 * collector fill it: the Filter drops whole objects in the broadphase, then single colliders at
 * each hit. WriteHits or WriteOverlaps finally sorts the list, cuts it to the caller's buffer and
 * turns collider states into components. Without a world the queries report nothing.
 */
#include "engine/physics/Queries.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/World.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

using namespace Detail;

namespace {

/// One collider found by a query; `Distance` is the overlap depth (<= 0) for overlaps.
struct Found {
    ColliderState* Collider = nullptr;
    // Overlap depths are negative, so a smaller value means nearer for hits and deeper for
    // overlaps, and one comparison serves both.
    float Distance = 0;
    Vector3 Point{0};
    Vector3 Normal{0};
};

// Ignore matches neither branch, so it excludes triggers whatever the global setting says.
bool IncludeTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && World::Config().QueriesHitTriggers);
}

/// The world with everything pending built, or nullptr when nothing is simulated.
World* Ready() {
    World* w = World::Find();
    // Flushing first lets a query see colliders that were enabled but not yet built into the
    // world.
    if (w) w->Flush();
    return w;
}

// Bullet needs a finite end point, so infinity becomes MAX_QUERY_DISTANCE; finite values are
// capped to it as well.
float Reach(float maxDistance) {
    return std::isfinite(maxDistance) ? std::min(maxDistance, MAX_QUERY_DISTANCE) : MAX_QUERY_DISTANCE;
}

/// The query's filter: the layer mask against each collider's own layer, and the trigger rule.
struct Filter {
    std::uint32_t Mask = ~0u;
    bool Triggers = true;

    /// Broadphase test: could any collider of this object pass?
    bool Object(const btBroadphaseProxy* p) const {
        const Proxy* proxy = World::ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        // LayerBits is tested for the object as a whole, so passing here only means that some part
        // may match. Collider() decides for the part that was really hit.
        return proxy && (proxy->LayerBits & Mask) && (Triggers || !proxy->Trigger);
    }
    /// The collider behind a hit on part `index` of `object`, or nullptr when the filter drops it.
    ColliderState* Collider(const btCollisionObject* object, int index) const {
        const Proxy* proxy = World::ProxyOf(object);
        ColliderState* c = proxy ? proxy->ColliderAt(index) : nullptr;
        // A state without a component is skipped, since the results are read from the component.
        if (!c || !c->Component) return nullptr;
        // A layer outside 0 to 31 is treated as layer 0, because shifting a 32-bit value by 32 or
        // more, or by a negative count, is undefined. Layer 5 gives bit 32.
        const std::uint32_t bit = c->Layer >= 0 && c->Layer < 32 ? 1u << c->Layer : 1u;
        if (!(bit & Mask)) return nullptr;
        if (!Triggers && c->Component->IsTrigger()) return nullptr;
        return c;
    }
};

Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    // The cast keeps the bit pattern, so ALL_LAYERS (-1) becomes a mask with all 32 bits set.
    return Filter{static_cast<std::uint32_t>(layerMask), IncludeTriggers(triggers)};
}

/// Keeps the nearest finding per collider.
void Keep(std::vector<Found>& found, const Found& f) {
    for (Found& existing : found)
        if (existing.Collider == f.Collider) {
            if (f.Distance < existing.Distance) existing = f;
            return;
        }
    found.push_back(f);
}

// For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info,
// part 0 is meant.
int PartIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : 0; }

// Works in two modes. For the nearest hit it holds at most one finding and shortens the ray as it
// goes; otherwise it gathers one finding per collider over the full length.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const Filter& filter, const btVector3& from, const btVector3& to, float length, bool nearest,
                 std::vector<Found>& found)
        : _filter(filter), _from(from), _to(to), _length(length), _nearest(nearest), _found(found) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; // sub-simplex convex test: see Queries.h
    }
    bool needsCollision(btBroadphaseProxy* p) const override { return _filter.Object(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderState* c = _filter.Collider(r.m_collisionObject, PartIndex(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray at its present length, so a collider
        // dropped by the filter does not hide the ones behind it.
        if (!c) return m_closestHitFraction;
        // A local normal is turned by the object's rotation only; a direction must not pick up the
        // translation.
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Normalising a zero vector would divide by zero, so it is passed on as it is.
        if (!normal.fuzzyZero()) normal.normalize();
        // The fraction runs from 0 to 1 along the ray: 0.25 on a 40 m ray is a distance of 10 m.
        Found f{c, r.m_hitFraction * _length, ToVec(_from.lerp(_to, r.m_hitFraction)), ToVec(normal)};
        if (_nearest) {
            if (_found.empty()) _found.push_back(f);
            else if (f.Distance < _found[0].Distance) _found[0] = f;
            // Bullet skips what lies beyond this fraction, which saves work once a hit is known.
            // In the other mode it must stay at 1, or farther colliders would be lost.
            m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
            m_collisionObject = r.m_collisionObject;
        } else {
            Keep(_found, f);
        }
        return m_closestHitFraction;
    }

private:
    Filter _filter;
    btVector3 _from, _to;
    float _length;
    bool _nearest;
    std::vector<Found>& _found;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Filter& filter, float length, std::vector<Found>& found)
        : _filter(filter), _length(length), _found(found) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return _filter.Object(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderState* c = _filter.Collider(r.m_hitCollisionObject, PartIndex(r.m_localShapeInfo));
        if (!c) return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!normal.fuzzyZero()) normal.normalize();
        // Despite its name, m_hitPointLocal holds world coordinates, so unlike the normal it needs
        // no transform.
        Keep(_found, Found{c, r.m_hitFraction * _length, ToVec(r.m_hitPointLocal), ToVec(normal)});
        return m_closestHitFraction; // stays 1: every object's first hit is wanted
    }

private:
    Filter _filter;
    float _length;
    std::vector<Found>& _found;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const Filter& filter, const btCollisionObject& self, std::vector<Found>& found)
        : _filter(filter), _self(self), _found(found) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return _filter.Object(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are close but still apart, with a positive distance.
        // Touching, at exactly 0, counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe as either object of the pair, so the other one, with its
        // matching index, has to be picked.
        const bool selfFirst = w0->getCollisionObject() == &_self;
        ColliderState* c = _filter.Collider(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            selfFirst ? index1 : index0);
        // Point and normal stay zero because no caller reads them for overlaps.
        if (c) Keep(_found, Found{c, cp.getDistance(), Vector3(0), Vector3(0)});
        return 0;
    }

private:
    Filter _filter;
    const btCollisionObject& _self;
    std::vector<Found>& _found;
};

// The serial breaks ties, so equal distances come out in the same order on each run of the query.
// Among overlaps, -0.3 sorts before -0.1.
bool NearerFirst(const Found& a, const Found& b) {
    return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider->Serial < b.Collider->Serial;
}

int WriteHits(std::vector<Found>& found, std::span<RaycastHit> out) {
    std::sort(found.begin(), found.end(), NearerFirst);
    // The list is sorted before this cut: with five findings and three slots the three nearest are
    // written. Slots past the returned count are left untouched.
    const std::size_t n = std::min(found.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Found& f = found[i];
        // A collider without an owner gets a null body in its hit.
        out[i] = RaycastHit{f.Point, f.Normal, f.Distance, f.Collider->Component,
                            f.Collider->Owner ? f.Collider->Owner->Component : nullptr};
    }
    return static_cast<int>(n);
}

// Expects `dir` to be of unit length; otherwise fraction times `length` would not be the distance
// travelled.
void CastRay(World& w, const Vector3& origin, const Vector3& dir, float length, const Filter& filter, bool nearest,
             std::vector<Found>& found) {
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    RayCollector collector(filter, from, to, length, nearest, found);
    w.Dynamics().rayTest(from, to, collector);
}

void Overlap(World& w, const btCollisionShape& shape, const btTransform& pose, const Filter& filter,
             std::vector<Found>& found) {
    // The probe lives on the stack and is never added to the world. The const_cast is there
    // because setCollisionShape takes a non-const pointer.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector collector(filter, probe, found);
    w.Dynamics().contactTest(&probe, collector);
}

int WriteOverlaps(std::vector<Found>& found, std::span<Engine::Collider*> out) {
    if (found.size() > out.size()) {
        // Keep the deepest, then restore creation order.
        std::nth_element(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(out.size()), found.end(),
                         NearerFirst);
        // nth_element has moved the out.size() nearest findings to the front, in no order. Depths
        // of -0.1, -0.5 and -0.3 with two slots leave -0.5 and -0.3.
        found.resize(out.size());
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.Collider->Serial < b.Collider->Serial; });
    for (std::size_t i = 0; i < found.size(); ++i) out[i] = found[i].Collider->Component;
    return static_cast<int>(found.size());
}

// Scratch list shared by the queries of one thread; it keeps its capacity between calls, which
// spares allocations. Each query must clear it before collecting.
thread_local std::vector<Found> t_found;

} // namespace

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    World* w = Ready();
    const Vector3 dir = Math::Normalize(direction);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!w || dir == Vector3(0) || !(maxDistance > 0)) return false;
    auto& found = t_found;
    found.clear();
    CastRay(*w, origin, dir, Reach(maxDistance), MakeFilter(layerMask, triggers), true, found);
    // `hit` is written only when something was found; on a miss it keeps its old contents.
    return WriteHits(found, std::span<RaycastHit>(&hit, 1)) == 1;
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
              QueryTriggerInteraction triggers) {
    // The segment's length becomes the reach: from (0, 0, 0) to (3, 4, 0) it is 5. Equal end
    // points give length 0 and so no hit.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers) {
    World* w = Ready();
    const Vector3 dir = Math::Normalize(direction);
    if (!w || dir == Vector3(0) || !(maxDistance > 0) || results.empty()) return 0;
    auto& found = t_found;
    found.clear();
    // All hits are gathered before the cut, because Bullet does not report them in order of
    // distance.
    CastRay(*w, origin, dir, Reach(maxDistance), MakeFilter(layerMask, triggers), false, found);
    return WriteHits(found, results);
}

int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the early return, so a refused query leaves no stale hits behind.
    results.clear();
    World* w = Ready();
    const Vector3 dir = Math::Normalize(direction);
    if (!w || dir == Vector3(0) || !(maxDistance > 0)) return 0;
    auto& found = t_found;
    found.clear();
    CastRay(*w, origin, dir, Reach(maxDistance), MakeFilter(layerMask, triggers), false, found);
    // WriteHits fills only existing slots, so the vector is sized to the findings first.
    results.resize(found.size());
    return WriteHits(found, results);
}

// Runs in two stages: an overlap test at the origin, then a sweep whose findings are added unless
// the first stage already has that collider.
int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                       float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    World* w = Ready();
    if (!w || results.empty()) return 0;
    const Vector3 dir = Math::Normalize(direction);
    const Filter filter = MakeFilter(layerMask, triggers);
    // A radius of zero or below becomes 0.1 mm, so the shape keeps some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    auto& found = t_found;
    found.clear();
    // Colliders the start sphere already overlaps: distance 0, point (0, 0, 0), normal -direction.
    Overlap(*w, sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), filter, found);
    // Replaces the overlap depth, which would otherwise sort and be returned as a negative
    // distance.
    for (Found& f : found) f = Found{f.Collider, 0, Vector3(0), -dir};
    // Fixed before the list grows: only these first entries are compared below, as the sweep's own
    // findings are already unique through Keep.
    const std::size_t overlapping = found.size();
    // Zero, negative and NaN distances all become 0, which skips the sweep but keeps the overlaps.
    const float length = maxDistance > 0 ? Reach(maxDistance) : 0;
    if (dir != Vector3(0) && length > 0) {
        std::vector<Found> swept;
        SweepCollector collector(filter, length, swept);
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
        w->Dynamics().convexSweepTest(&sphere, from, to, collector, 0);
        for (const Found& f : swept)
            if (std::none_of(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(overlapping),
                             [&](const Found& o) { return o.Collider == f.Collider; }))
                found.push_back(f);
    }
    return WriteHits(found, results);
}

int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Engine::Collider*> results, int layerMask,
                          QueryTriggerInteraction triggers) {
    World* w = Ready();
    if (!w || results.empty()) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    auto& found = t_found;
    found.clear();
    Overlap(*w, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), MakeFilter(layerMask, triggers), found);
    return WriteOverlaps(found, results);
}

int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Engine::Collider*> results,
                       const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers) {
    World* w = Ready();
    if (!w || results.empty()) return 0;
    // Negative half extents count by their size, and flat sides are raised to 0.1 mm.
    const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(ToBt(half));
    // Keeps the margin within a quarter of the thinnest half extent: 0.01 gives 0.0025, while from
    // 0.16 upwards it stays at 0.04.
    box.setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
    auto& found = t_found;
    found.clear();
    // Normalised first, so that a quaternion of another length still gives a pure rotation.
    Overlap(*w, box, ToBt(center, glm::normalize(orientation)), MakeFilter(layerMask, triggers), found);
    return WriteOverlaps(found, results);
}

// Goes straight to the collider, without Ready() or a filter.
Vector3 ClosestPoint(const Engine::Collider& collider, const Vector3& point) { return collider.ClosestPoint(point); }

} // namespace Engine::Physics
