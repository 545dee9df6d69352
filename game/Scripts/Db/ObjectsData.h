#pragma once
// The catalogue asset: the lists of every character, spawnable object and inventory item record.
// Registered in the project scope; ItemStorage indexes it.
#include "Scripts/Db/ObjectDataSo.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Db {

class IObjectsData {
public:
    virtual ~IObjectsData() = default;
    /// The object chosen in the spawn menu before the player chooses one.
    virtual const std::shared_ptr<ItemObjectDataSo>& DefaultSelected() const = 0;
    virtual const std::vector<std::shared_ptr<CharacterDataSo>>& CharactersData() const = 0;
    virtual const std::vector<std::shared_ptr<ItemObjectDataSo>>& ItemsData() const = 0;
    virtual const std::vector<std::shared_ptr<InventoryObjectDataSo>>& InventoryData() const = 0;
};

class ObjectsData final : public Engine::Asset, public Engine::Di::Implements<IObjectsData> {
public:
    const std::shared_ptr<ItemObjectDataSo>& DefaultSelected() const override { return _defaultSelected; }
    const std::vector<std::shared_ptr<CharacterDataSo>>& CharactersData() const override { return _characterDataSo; }
    const std::vector<std::shared_ptr<ItemObjectDataSo>>& ItemsData() const override { return _itemsObjectDataSo; }
    const std::vector<std::shared_ptr<InventoryObjectDataSo>>& InventoryData() const override {
        return _inventoryObjectData;
    }

    static void Reflect(Engine::TypeBuilder<ObjectsData>& b);

private:
    std::shared_ptr<ItemObjectDataSo> _defaultSelected;
    std::vector<std::shared_ptr<CharacterDataSo>> _characterDataSo;
    std::vector<std::shared_ptr<ItemObjectDataSo>> _itemsObjectDataSo;
    std::vector<std::shared_ptr<InventoryObjectDataSo>> _inventoryObjectData;
};

} // namespace Db
