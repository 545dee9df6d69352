/*
 * Makes held items from the InventoryItem entries of the shared factory table. Initialize filters
 * those entries into a map of typed template handles, and Create copies a template under the given
 * parent and prepares the copy before its creation step runs.
 */
#include "Scripts/Core/Factory/InventoryItemsFactory.h"

#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Factory {

InventoryItemsFactory::InventoryItemsFactory(std::shared_ptr<IFactoryData> factoryData,
                                             std::shared_ptr<Engine::Di::IObjectResolver> resolver)
    : _factoryData(std::move(factoryData)), _resolver(std::move(resolver)) {}

void InventoryItemsFactory::Initialize() {
    for (const auto& entry : _factoryData->Objects()) {
        if (entry.Type != EntityType::InventoryItem) continue;
        if (_inventoryItemsFactory.contains(entry.Key)) {
            Engine::Log::Error("Factory already contains " + entry.Key + "!");
            continue;
        }
        // An empty template handle fails this cast too, so it is logged and skipped like an entity
        // of another class. A skipped entry does not take its key, so a later valid entry with the
        // same key is still accepted.
        auto* item = dynamic_cast<Item*>(entry.Object.Get());
        if (!item) {
            Engine::Log::Error("Factory entry " + entry.Key + " is not an inventory item and is skipped");
            continue;
        }
        _inventoryItemsFactory.emplace(entry.Key, item);
    }
}

IInventoryItemsFactory::Item* InventoryItemsFactory::Create(const std::string& invObjId, Engine::Transform* parent,
                                                            Entity::EntityContext* owner, const std::string& itemId,
                                                            bool savable) {
    auto it = _inventoryItemsFactory.find(invObjId);
    // An unknown key and a template that no longer exists both end up as null here and share one
    // error path.
    Item* source = it == _inventoryItemsFactory.end() ? nullptr : it->second.Get();
    if (!source) {
        Engine::Log::Error("Factory dosen't contais " + invObjId + " object!");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(source->GetGameObject(), parent);
    auto* item = copy->GetComponent<Item>();
    item->ItemId = itemId;
    item->Savable = savable;
    if (item->RequireInject) _resolver->Inject(*item);
    item->SetOwner(owner);
    item->SetUid(ObjectFactory::GetNextUid());
    // Created comes last, so it can already read the item's id, owner and uid.
    item->Created(*_resolver);
    return item;
}

} // namespace Core::Factory
