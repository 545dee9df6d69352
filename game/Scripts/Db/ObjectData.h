#pragma once
// Catalogue records: small descriptions of everything the player can choose (characters, spawnable
// objects, inventory items), each held by a record asset of its own (ObjectDataSo.h). Records only
// describe; making what they name is the factories' business.
#include "engine/scene/Reflection.h"

#include <string>

namespace Db {

/// A catalogue entry with an id.
class IDataModel {
public:
    virtual ~IDataModel() = default;
    /// Unique across the whole catalogue.
    virtual const std::string& Id() const = 0;
};

class ObjectData : public IDataModel {
public:
    const std::string& Id() const override { return _id; }
    /// Shown to the player.
    const std::string& Name() const { return _name; }
    /// Content path of the icon image.
    const std::string& Ico() const { return _ico; }

    static void Reflect(Engine::TypeBuilder<ObjectData>& b);
    /// The icon names a texture.
    static void Check(const ObjectData& data, Engine::ILoadContext& ctx);

private:
    std::string _id;
    std::string _name;
    std::string _ico;
};

} // namespace Db
