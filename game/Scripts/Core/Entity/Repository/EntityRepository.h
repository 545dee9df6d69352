#pragma once
// The play scene's entity registry: the set of every entity the object factory made, and one set per
// registered type (bodies, heads) whose every change is announced with RepositoryEvent. The registry
// only refers to entities; it owns none of them.
#include "Scripts/Core/Entity/Repository/EntityCollection.h"

#include "engine/di/Implements.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Core::Entity {
class EntityContext;
}

namespace Core::Entity::Repository {

/// A per-type set of the registry changed. Published synchronously: every subscriber has run when
/// the adding or removing call returns.
struct RepositoryEvent {
    enum class EventType { Add = 0, Remove = 1 };

    RepositoryEvent(std::type_index entityType, Engine::Handle<Core::Entity::EntityContext> entityContext,
                    EventType evtType, int currentCount)
        : EntityType(entityType), EntityContext(entityContext), EvtType(evtType), CurrentCount(currentCount) {}

    /// The type whose set changed.
    std::type_index EntityType;
    /// The entity added or removed.
    Engine::Handle<Core::Entity::EntityContext> EntityContext;
    EventType EvtType;
    /// The size of that type's set after the call.
    int CurrentCount;
};

class IEntityRepository {
public:
    virtual ~IEntityRepository() = default;

    /// Adds to the set of all entities; nothing is published.
    virtual void AddEntity(EntityContext* entity) = 0;
    /// Removes from the set of all entities; nothing is published.
    virtual void RemoveEntity(EntityContext* entity) = 0;

    /// Adds `entity` to the set of T (made on first use) and publishes Add with the set's size, also
    /// when `entity` was already a member.
    template <std::derived_from<EntityContext> T>
    void AddGenericEntity(T* entity) {
        AddGenericEntityOfType(typeid(T), entity);
    }
    /// The set of T as a live collection (made empty on first use), so a reader who keeps it sees every
    /// later addition and removal.
    template <std::derived_from<EntityContext> T>
    EntityCollection<T> GetGenericEntities() {
        return EntityCollection<T>(GetGenericSetOfType(typeid(T)));
    }
    /// Removes `entity` from the set of T and publishes Remove with the set's size, also when `entity`
    /// was no member. With no set of T it logs "None Hashset as " + T's short name and publishes nothing.
    template <std::derived_from<EntityContext> T>
    void RemoveGenericEntity(T* entity) {
        RemoveGenericEntityOfType(typeid(T), entity);
    }

    /// The set of all entities, live.
    virtual EntityCollection<EntityContext> EntityContexts() const = 0;

protected:
    virtual void AddGenericEntityOfType(const std::type_info& type, EntityContext* entity) = 0;
    virtual std::shared_ptr<const Detail::EntitySet> GetGenericSetOfType(const std::type_info& type) = 0;
    virtual void RemoveGenericEntityOfType(const std::type_info& type, EntityContext* entity) = 0;
};

class EntityRepository final : public Engine::Di::Implements<IEntityRepository> {
public:
    explicit EntityRepository(std::shared_ptr<Engine::Msg::IPublisher<RepositoryEvent>> repositoryEvent);

    void AddEntity(EntityContext* entity) override;
    void RemoveEntity(EntityContext* entity) override;
    EntityCollection<EntityContext> EntityContexts() const override;

protected:
    void AddGenericEntityOfType(const std::type_info& type, EntityContext* entity) override;
    std::shared_ptr<const Detail::EntitySet> GetGenericSetOfType(const std::type_info& type) override;
    void RemoveGenericEntityOfType(const std::type_info& type, EntityContext* entity) override;

private:
    const std::shared_ptr<Detail::EntitySet>& SetOf(std::type_index type);
    void Publish(std::type_index type, EntityContext* entity, RepositoryEvent::EventType evtType, std::size_t count);

    std::shared_ptr<Engine::Msg::IPublisher<RepositoryEvent>> _repositoryEvent;
    std::shared_ptr<Detail::EntitySet> _entityContexts = std::make_shared<Detail::EntitySet>();
    std::unordered_map<std::type_index, std::shared_ptr<Detail::EntitySet>> _contexts;
};

} // namespace Core::Entity::Repository
