#pragma once
// The catalogue index: every record of the catalogue asset by id, built once when the project scope
// starts and kept for the whole run.
#include "Scripts/Db/CharacterObjectData.h"
#include "Scripts/Db/ObjectData.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Core::Services {

/// A read-only id → record table that keeps the catalogue's order.
template <class T>
class CatalogueTable {
public:
    using Entry = std::pair<std::string, const T*>;

    /// The record of `id`; null when the catalogue lacks it.
    const T* Find(const std::string& id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : _entries[it->second].second;
    }
    bool Contains(const std::string& id) const { return _index.contains(id); }
    std::size_t Count() const { return _entries.size(); }
    /// Entries in catalogue order.
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    /// Adds `record` under `id`; returns false (and keeps the first) when the id is taken.
    bool Add(const std::string& id, const T* record) {
        if (!_index.emplace(id, _entries.size()).second) return false;
        _entries.emplace_back(id, record);
        return true;
    }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

class IItemStorage {
public:
    virtual ~IItemStorage() = default;
    /// Every record: characters, then objects, then inventory items.
    virtual const CatalogueTable<Db::ObjectData>& All() const = 0;
    virtual const CatalogueTable<Db::CharacterObjectData>& Characters() const = 0;
};

class ItemStorage final : public Engine::Di::Implements<IItemStorage, Engine::Di::IInitializable> {
public:
    explicit ItemStorage(std::shared_ptr<Db::IObjectsData> objectsData);

    /// Indexes the characters, then the objects, then the inventory items, each in list order. An id
    /// seen before is logged and the first record kept.
    void Initialize() override;

    const CatalogueTable<Db::ObjectData>& All() const override { return _all; }
    const CatalogueTable<Db::CharacterObjectData>& Characters() const override { return _characters; }

private:
    void AddToAll(const Db::ObjectData& record);

    std::shared_ptr<Db::IObjectsData> _objectsData;
    CatalogueTable<Db::ObjectData> _all;
    CatalogueTable<Db::CharacterObjectData> _characters;
};

} // namespace Core::Services
