/*
 * Keeps a hash set of ids for quick membership tests beside an ordered member list, and changes
 * both together. Add and Remove build a new list and swap it in, which leaves earlier snapshots
 * untouched.
 */
#include "Scripts/Core/Entity/Repository/EntityCollection.h"

#include "Scripts/Core/Entity/EntityContext.h"

#include <algorithm>

namespace Core::Entity::Repository::Detail {

// Index 3 with generation 2 gives (3 << 32) | 2 = 12884901890, so ids that share an index but
// differ in generation stay distinct.
std::uint64_t EntitySet::Key(const EntityContext* entity) {
    const Engine::ObjectId id = entity->Id();
    return (static_cast<std::uint64_t>(id.Index) << 32) | id.Generation;
}

bool EntitySet::Add(EntityContext* entity) {
    if (!_keys.insert(Key(entity)).second) return false;
    auto next = std::make_shared<Members>(*_members);
    next->emplace_back(entity);
    _members = std::move(next);
    return true;
}

bool EntitySet::Remove(EntityContext* entity) {
    if (_keys.erase(Key(entity)) == 0) return false;
    auto next = std::make_shared<Members>(*_members);
    const Engine::ObjectId id = entity->Id();
    std::erase_if(*next, [id](const Engine::Handle<EntityContext>& h) { return h.Id() == id; });
    _members = std::move(next);
    return true;
}

bool EntitySet::Contains(const EntityContext* entity) const { return entity && _keys.contains(Key(entity)); }

EntityContext* Resolve(const Engine::Handle<EntityContext>& handle) { return handle.Get(); }

} // namespace Core::Entity::Repository::Detail
