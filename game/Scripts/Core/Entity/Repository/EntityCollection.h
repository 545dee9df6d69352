#pragma once
// The registry's sets of entities as their readers see them: live (every later addition and removal
// shows), ordered by insertion, and safe to iterate while the set changes. An iteration walks the
// members the set had when it began, so handlers that add or remove during a walk never disturb it;
// members whose objects were freed meanwhile are skipped.
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Core::Entity {
class EntityContext;
}

namespace Core::Entity::Repository {

namespace Detail {

/// One set of the registry: an insertion-ordered member list replaced on every change, so a walk in
/// progress keeps the list it started with.
class EntitySet {
public:
    using Members = std::vector<Engine::Handle<EntityContext>>;

    /// Adds `entity` unless it is a member; returns whether it was added.
    bool Add(EntityContext* entity);
    /// Removes `entity` when it is a member; returns whether it was removed.
    bool Remove(EntityContext* entity);
    bool Contains(const EntityContext* entity) const;
    std::size_t Count() const { return _members->size(); }
    /// The members now; the list never changes after it is handed out.
    std::shared_ptr<const Members> Snapshot() const { return _members; }

private:
    static std::uint64_t Key(const EntityContext* entity);

    std::shared_ptr<const Members> _members = std::make_shared<const Members>();
    std::unordered_set<std::uint64_t> _keys;
};

/// The live member of a snapshot entry, or null once its object is freed.
EntityContext* Resolve(const Engine::Handle<EntityContext>& handle);

} // namespace Detail

/// A live view of one registry set whose members are T (an EntityContext or a class derived from it).
template <class T>
class EntityCollection {
public:
    /// Marks the end of a walk.
    struct Sentinel {};

    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<const Detail::EntitySet::Members> members) : _members(std::move(members)) {
            SkipFreed();
        }
        T* operator*() const { return static_cast<T*>(Detail::Resolve((*_members)[_index])); }
        Iterator& operator++() {
            ++_index;
            SkipFreed();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(Sentinel) const { return !_members || _index >= _members->size(); }

    private:
        void SkipFreed() {
            while (_members && _index < _members->size() && !Detail::Resolve((*_members)[_index])) ++_index;
        }

        std::shared_ptr<const Detail::EntitySet::Members> _members;
        std::size_t _index = 0;
    };

    /// An empty collection that belongs to no registry.
    EntityCollection() = default;
    explicit EntityCollection(std::shared_ptr<const Detail::EntitySet> set) : _set(std::move(set)) {}

    /// Starts a walk over the members the set has now.
    Iterator begin() const { return _set ? Iterator(_set->Snapshot()) : Iterator(); }
    Sentinel end() const { return {}; }

    /// Number of members now (as the registry counts them in RepositoryEvent).
    std::size_t Count() const { return _set ? _set->Count() : 0; }
    bool Empty() const { return Count() == 0; }
    bool Contains(const T* entity) const { return _set && _set->Contains(entity); }
    /// The live members now, in insertion order.
    std::vector<T*> ToVector() const {
        std::vector<T*> out;
        for (T* e : *this) out.push_back(e);
        return out;
    }

private:
    std::shared_ptr<const Detail::EntitySet> _set;
};

} // namespace Core::Entity::Repository
