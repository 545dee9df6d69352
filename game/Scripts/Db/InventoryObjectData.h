#pragma once
// The catalogue record of an inventory item.
#include "Scripts/Db/ObjectData.h"

#include <string>

namespace Db {

class InventoryObjectData : public ObjectData {
public:
    /// The inventory-item factory key.
    const std::string& InventoryObjectId() const { return _inventoryObjectId; }
    /// The item goes with the player into the next body.
    bool Savable() const { return _savable; }

    static void Reflect(Engine::TypeBuilder<InventoryObjectData>& b);

private:
    std::string _inventoryObjectId;
    bool _savable = false;
};

} // namespace Db
