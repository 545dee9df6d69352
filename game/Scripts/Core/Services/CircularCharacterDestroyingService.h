#pragma once
// The cap on AI-driven humanoid bodies in the level. The service follows the registry's additions and
// removals of bodies driven by an AiCharacterAdapter, oldest first by uid, and when an addition brings
// their number to the cap it starts the dissolve and removal of the oldest one, dead or alive. A body
// that is dissolving no longer counts, so after each addition at most cap - 1 stay counted. Heads and
// the player's bodies never enter.
//
// The queue holds handles: a body destroyed without a removal event (its object gone) is never
// touched again, and ranks first so the next overflow drops it without counting it as a removal.
#include "Plugins/PriorityQueues/MappedBinaryPriorityQueue.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/msg/Subscription.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>

namespace Core::Entity::Characters::Adapters {
class AiCharacterAdapter;
}

namespace Core::Services {

class CircularCharacterDestroyingService final
    : public Engine::Di::Implements<Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    using EntityHandle = Engine::Handle<Entity::EntityContext>;
    using Queue = PriorityQueues::MappedBinaryPriorityQueue<EntityHandle>;

    /// Reserved room of the queue; the cap is CharacterObjectData::MaxCount.
    static constexpr int QUEUE_CAPACITY = 30;

    explicit CircularCharacterDestroyingService(
        std::shared_ptr<Engine::Msg::ISubscriber<Entity::Repository::RepositoryEvent>> repEvt);

    /// Follows every RepositoryEvent.
    void Start() override;
    /// Ends the subscription.
    void Dispose() override;

    /// Smaller first: the same handle 0; an entity whose object is gone first; then uid ascending,
    /// then the name in ordinal order, then the object id, so distinct entities never tie.
    static int Comparison(const EntityHandle& x, const EntityHandle& y);

    /// The AI bodies counted now.
    int Count() const { return _contexts.Count(); }
    bool Contains(Entity::EntityContext* entity) const { return _contexts.Contains(EntityHandle(entity)); }

private:
    void OnRepositoryEvent(const Entity::Repository::RepositoryEvent& evt);
    /// The AI controller driving `entity` when it is a body; null otherwise.
    static Entity::Characters::Adapters::AiCharacterAdapter* AiAdapterOf(Entity::EntityContext* entity);

    std::shared_ptr<Engine::Msg::ISubscriber<Entity::Repository::RepositoryEvent>> _repEvt;
    Queue _contexts{QUEUE_CAPACITY, &CircularCharacterDestroyingService::Comparison};
    Engine::Msg::Subscription _subscription;
};

} // namespace Core::Services
