/*
 * Turns physics hits into visits: the provider component found on a hit's collider receives the
 * visitor together with the hit's point, normal and distance. A ray visit handles one hit that the
 * caller already has. A sphere-cast visit makes its own query, sorts the hits and walks them
 * outwards until an answer both interacts and blocks. The uids met on the way are kept in a static
 * list, so later visits reuse its memory.
 */
#include "Scripts/Core/Entity/InteractionLogic/VisiterUtils.h"

#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

namespace Core::Entity::InteractionLogic {
namespace {

IInteractableProvider* ProviderOf(const Engine::Physics::RaycastHit& hit) {
    return hit.Collider ? hit.Collider->GetComponent<IInteractableProvider>() : nullptr;
}

InteractionCallMeta MetaOf(const Engine::Physics::RaycastHit& hit) { return {hit.Point, hit.Normal, hit.Distance}; }

/// Reused uid lists, one per nesting level of sphere-cast visits (a visitor may start another).
class VisitedUids {
public:
    VisitedUids() {
        if (Lists().size() <= Depth()) Lists().emplace_back();
        _list = &Lists()[Depth()++];
        // The list may still hold uids from an earlier visit; clearing drops them and keeps the
        // capacity.
        _list->clear();
    }
    ~VisitedUids() { --Depth(); }
    VisitedUids(const VisitedUids&) = delete;
    VisitedUids& operator=(const VisitedUids&) = delete;

    bool Contains(std::uint32_t uid) const { return std::find(_list->begin(), _list->end(), uid) != _list->end(); }
    void Add(std::uint32_t uid) { _list->push_back(uid); }

private:
    static std::vector<std::vector<std::uint32_t>>& Lists() {
        static std::vector<std::vector<std::uint32_t>> lists;
        return lists;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    std::vector<std::uint32_t>* _list;
};

} // namespace

// Ids matter only on an exact distance tie, so the visiting order does not depend on how the query
// filled the pool. Two hits at 2.0 with collider indices 12 and 9 are visited 9 first. A hit
// without a collider takes part with a default id.
bool RaycastSort::operator()(const Engine::Physics::RaycastHit& a, const Engine::Physics::RaycastHit& b) const {
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    const Engine::ObjectId ia = a.Collider ? a.Collider->Id() : Engine::ObjectId{};
    const Engine::ObjectId ib = b.Collider ? b.Collider->Id() : Engine::ObjectId{};
    if (ia.Index != ib.Index) return ia.Index < ib.Index;
    return ia.Generation < ib.Generation;
}

const RaycastSort& VisiterUtils::Sort() {
    static const RaycastSort sort;
    return sort;
}

InteractionResultMeta VisiterUtils::RayVisit(const Engine::Physics::RaycastHit& hit, IInteractorVisiter& visiter) {
    IInteractableProvider* provider = ProviderOf(hit);
    if (!provider) return StaticInteractionResultMeta::Default;
    InteractionCallMeta meta = MetaOf(hit);
    const InteractionResultMeta answer = provider->Visit(visiter, meta);
    // Other fields of an answer that did not interact are dropped here, so callers never see them.
    return answer.Interacted ? answer : StaticInteractionResultMeta::Default;
}

InteractionResultMeta VisiterUtils::SphereCastVisit(std::uint32_t selfUid, const Engine::Cameras::Ray& ray,
                                                    float radius, std::span<Engine::Physics::RaycastHit> pool,
                                                    float rayDist, IInteractorVisiter& visiter) {
    VisitedUids visited;
    visited.Add(selfUid);
    const int n = Engine::Physics::SphereCastNonAlloc(ray.Origin, radius, ray.Direction, pool, rayDist,
                                                      Utils::Constants::LayerMasks::InteractionMask());
    // Only the first n entries belong to this cast; the rest of the pool may hold older hits and
    // must stay out of the sort and the loop.
    std::sort(pool.begin(), pool.begin() + n, Sort());
    for (int i = 0; i < n; ++i) {
        const Engine::Physics::RaycastHit& hit = pool[static_cast<std::size_t>(i)];
        IInteractableProvider* provider = ProviderOf(hit);
        if (!provider) continue;
        const std::uint32_t uid = provider->Uid();
        if (uid != 0 && visited.Contains(uid)) continue;
        InteractionCallMeta meta = MetaOf(hit);
        const InteractionResultMeta answer = provider->Visit(visiter, meta);
        // An entity that declined is not recorded, so another of its colliders may still be
        // visited. Say uid 7 declines at 1.0, interacts without blocking at 1.5 and is hit again
        // at 1.8: the third hit is skipped, and uid 9 at 2.0 gets its turn.
        if (!answer.Interacted) continue;
        visited.Add(uid);
        if (answer.HitBlock) return answer;
    }
    return StaticInteractionResultMeta::Default;
}

} // namespace Core::Entity::InteractionLogic
