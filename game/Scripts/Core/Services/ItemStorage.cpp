/*
 * Fills both tables from the objects data; they store pointers to each Model, not copies, so the
 * source objects must outlive them.
 */
#include "Scripts/Core/Services/ItemStorage.h"

#include "engine/core/Log.h"

namespace Core::Services {

ItemStorage::ItemStorage(std::shared_ptr<Db::IObjectsData> objectsData) : _objectsData(std::move(objectsData)) {}

void ItemStorage::Initialize() {
    for (const auto& so : _objectsData->CharactersData()) {
        if (!so) continue;
        // Characters enter both tables, and a repeated id is logged once, by AddToAll.
        _characters.Add(so->Model.Id(), &so->Model);
        AddToAll(so->Model);
    }
    for (const auto& so : _objectsData->ItemsData())
        if (so) AddToAll(so->Model);
    for (const auto& so : _objectsData->InventoryData())
        if (so) AddToAll(so->Model);
}

void ItemStorage::AddToAll(const Db::ObjectData& record) {
    if (!_all.Add(record.Id(), &record)) Engine::Log::Error("Catalogue already contains " + record.Id() + "!");
}

} // namespace Core::Services
