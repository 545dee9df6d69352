#pragma once
// The catalogue record of a spawnable object.
#include "Scripts/Db/ObjectData.h"

#include <string>

namespace Db {

class ItemObject : public ObjectData {
public:
    /// The object-factory key of the spawned object.
    const std::string& FactoryId() const { return _factoryId; }

    static void Reflect(Engine::TypeBuilder<ItemObject>& b);

private:
    std::string _factoryId;
};

} // namespace Db
