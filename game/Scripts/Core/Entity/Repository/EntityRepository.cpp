/*
 * Holds one set for all entities and a separate set per registered type, and the two sides are not
 * linked: adding to one does not touch the other. Changes to a typed set end in a published event
 * that carries the set's size, while the general set changes silently. Null entities are refused
 * with an exception before any set is touched.
 */
#include "Scripts/Core/Entity/Repository/EntityRepository.h"

#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

namespace Core::Entity::Repository {
namespace {

/// The class name without its namespaces ("CharacterContext").
std::string ShortName(const std::type_info& type) {
    const std::string fullName = Engine::Di::TypeName(type);
    // For "Core::Entity::CharacterContext" the last "::" is at 12, so the name is cut from 14 on.
    const auto pos = fullName.rfind("::");
    return pos == std::string::npos ? fullName : fullName.substr(pos + 2);
}

void ThrowIfNull(const EntityContext* entity) {
    if (!entity) throw Engine::ArgumentNullException("entity");
}

} // namespace

EntityRepository::EntityRepository(std::shared_ptr<Engine::Msg::IPublisher<RepositoryEvent>> repositoryEvent)
    : _repositoryEvent(std::move(repositoryEvent)) {}

void EntityRepository::AddEntity(EntityContext* entity) {
    ThrowIfNull(entity);
    _entityContexts->Add(entity);
}

void EntityRepository::RemoveEntity(EntityContext* entity) {
    ThrowIfNull(entity);
    _entityContexts->Remove(entity);
}

EntityCollection<EntityContext> EntityRepository::EntityContexts() const {
    return EntityCollection<EntityContext>(_entityContexts);
}

void EntityRepository::AddGenericEntityOfType(const std::type_info& type, EntityContext* entity) {
    ThrowIfNull(entity);
    Detail::EntitySet& set = *SetOf(type);
    // The result is ignored on purpose of the contract: a third member publishes Add with 3, and
    // adding it again publishes Add with 3 once more.
    set.Add(entity);
    Publish(type, entity, RepositoryEvent::EventType::Add, set.Count());
}

std::shared_ptr<const Detail::EntitySet> EntityRepository::GetGenericSetOfType(const std::type_info& type) {
    return SetOf(type);
}

void EntityRepository::RemoveGenericEntityOfType(const std::type_info& type, EntityContext* entity) {
    ThrowIfNull(entity);
    // Looks the type up directly instead of through SetOf, which would create an empty set and
    // hide the missing one.
    auto it = _contexts.find(type);
    if (it == _contexts.end()) {
        Engine::Log::Error("None Hashset as " + ShortName(type));
        return;
    }
    Detail::EntitySet& set = *it->second;
    set.Remove(entity);
    Publish(type, entity, RepositoryEvent::EventType::Remove, set.Count());
}

const std::shared_ptr<Detail::EntitySet>& EntityRepository::SetOf(std::type_index type) {
    auto& slot = _contexts[type];
    // A type's set is created once and never replaced, because collections already handed out
    // share this object; a new one would leave them watching the old set.
    if (!slot) slot = std::make_shared<Detail::EntitySet>();
    return slot;
}

void EntityRepository::Publish(std::type_index type, EntityContext* entity, RepositoryEvent::EventType evtType,
                               std::size_t count) {
    _repositoryEvent->Publish(RepositoryEvent(type, entity, evtType, static_cast<int>(count)));
}

} // namespace Core::Entity::Repository
