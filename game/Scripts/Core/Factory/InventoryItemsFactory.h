#pragma once
// Held items by key, made under their holder's inventory. Items draw a uid from the process-wide
// counter but are not put into the registry.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

class IInventoryItemsFactory {
public:
    using Item = Inventory::Items::ItemContext;

    virtual ~IInventoryItemsFactory() = default;
    /// A new item of `invObjId` under `parent`, held by `owner`; null (and an error log) when the key is unknown.
    virtual Item* Create(const std::string& invObjId, Engine::Transform* parent, Entity::EntityContext* owner,
                         const std::string& itemId, bool savable) = 0;
};

class InventoryItemsFactory final : public Engine::Di::Implements<IInventoryItemsFactory, Engine::Di::IInitializable> {
public:
    InventoryItemsFactory(std::shared_ptr<IFactoryData> factoryData,
                          std::shared_ptr<Engine::Di::IObjectResolver> resolver);

    /// Takes the InventoryItem entries by key; the first of a key wins, an entry that is no item is skipped.
    void Initialize() override;
    /// Copies the template under `parent`, sets ItemId and Savable, injects it when it requires
    /// injection, sets its owner, assigns the next uid and runs Created.
    Item* Create(const std::string& invObjId, Engine::Transform* parent, Entity::EntityContext* owner,
                 const std::string& itemId, bool savable) override;

private:
    std::shared_ptr<IFactoryData> _factoryData;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::unordered_map<std::string, Engine::Handle<Item>> _inventoryItemsFactory;
};

} // namespace Core::Factory
