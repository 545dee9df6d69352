/*
 * Finds what lies within a sphere and lets a visiter act on it, through physics hits in one query
 * and distances to repository entities in the other. Both walk their own list of handles and skip
 * uids already seen. They share _seen and _depth, where each running query holds one level, so a
 * query started from inside a visit does not disturb the outer one.
 */
#include "Scripts/Core/Services/OverlapInteractionService.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Core::Services {

namespace {

/// One level of the seen-uid lists, released when the query ends.
class SeenList {
public:
    // The depth is the number of queries running, and a nested query takes the next list. The
    // outer query keeps a pointer to its own list, which stays valid because emplace_back on a
    // deque does not move existing elements. The list starts with selfUid, so the caller is not
    // visited, unless that uid is 0.
    SeenList(std::deque<std::vector<std::uint32_t>>& lists, std::size_t& depth, std::uint32_t selfUid) : _depth(depth) {
        if (lists.size() <= depth) lists.emplace_back();
        _list = &lists[depth++];
        _list->assign(1, selfUid);
    }
    ~SeenList() { --_depth; }
    SeenList(const SeenList&) = delete;
    SeenList& operator=(const SeenList&) = delete;

    /// A uid of 0 is never taken as seen.
    bool Seen(std::uint32_t uid) const {
        return uid != 0 && std::find(_list->begin(), _list->end(), uid) != _list->end();
    }
    void Add(std::uint32_t uid) { _list->push_back(uid); }

private:
    std::vector<std::uint32_t>* _list;
    std::size_t& _depth;
};

} // namespace

OverlapInteractionService::OverlapInteractionService(std::shared_ptr<Entity::Repository::IEntityRepository> repository)
    : _repository(std::move(repository)) {}

void OverlapInteractionService::OverlapSphere(Entity::InteractionLogic::IInteractorVisiter& visiter,
                                              const Engine::Vector3& point, float radius, std::uint32_t selfUid) {
    SeenList seen(_seen, _depth, selfUid);
    const int n = Engine::Physics::OverlapSphereNonAlloc(point, radius, _colliders,
                                                         Utils::Constants::LayerMasks::RagdollObject());
    // A visit may destroy colliders or start another overlap: this query walks handles of its own hits.
    std::array<Engine::Handle<Engine::Collider>, OVERLAP_COLLIDERS> hits{};
    for (int i = 0; i < n; ++i) hits[static_cast<std::size_t>(i)] = _colliders[static_cast<std::size_t>(i)];
    for (int i = 0; i < n; ++i) {
        Engine::Collider* collider = hits[static_cast<std::size_t>(i)].Get();
        if (!collider) continue;
        auto* provider = collider->GetComponent<Entity::InteractionLogic::IInteractableProvider>();
        if (!provider) continue;
        const std::uint32_t uid = provider->Uid();
        if (seen.Seen(uid)) continue;
        const Engine::Vector3 own = collider->GetTransform().Position();
        Entity::InteractionLogic::InteractionCallMeta meta{collider->ClosestPoint(own), Engine::Vector3(0), 0};
        const Entity::InteractionLogic::InteractionResultMeta answer = provider->Visit(visiter, meta);
        // Several colliders can share one uid: normally the first visit blocks the rest, but an
        // answer with DontCache lets the next collider be visited too.
        if (!answer.DontCache) seen.Add(uid);
    }
}

void OverlapInteractionService::RepositorySphereCast(Entity::InteractionLogic::IInteractorVisiter& visiter,
                                                     const Engine::Vector3& point, float radius,
                                                     std::uint32_t selfUid) {
    SeenList seen(_seen, _depth, selfUid);
    std::vector<Engine::Handle<Entity::EntityContext>> entities;
    // Handles are gathered before the first visit, so a visit that changes the repository does not
    // upset the loop; an entity destroyed meanwhile gives null and is skipped.
    for (auto* e : _repository->EntityContexts()) entities.emplace_back(e);
    for (const auto& handle : entities) {
        Entity::EntityContext* entity = handle.Get();
        if (!entity) continue;
        Engine::Transform* main = entity->MainTransform();
        // Distance is measured to the main transform, not to colliders, and an entity exactly at
        // the radius is included.
        if (!main || glm::distance(main->Position(), point) > radius) continue;
        if (seen.Seen(entity->Uid())) continue;
        seen.Add(entity->Uid());
        Entity::InteractionLogic::InteractionCallMeta meta{point, Engine::Vector3(0), 0};
        entity->Visit(visiter, meta);
    }
}

} // namespace Core::Services
