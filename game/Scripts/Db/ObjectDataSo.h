#pragma once
// Record assets: each catalogue record lives in a configuration asset of its own.
#include "Scripts/Db/CharacterObjectData.h"
#include "Scripts/Db/InventoryObjectData.h"
#include "Scripts/Db/ItemObject.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

namespace Db {

/// Something that holds a catalogue record.
class IObjectDataProvider {
public:
    virtual ~IObjectDataProvider() = default;
    /// The held record.
    virtual const Db::ObjectData* ObjectData() const = 0;
};

/// An asset holding one record of type T.
template <class T>
class ObjectDataSo : public Engine::Asset, public IObjectDataProvider {
public:
    const Db::ObjectData* ObjectData() const override { return &Model; }

    /// The held record.
    T Model;

protected:
    /// Declares Model for a concrete record asset Self.
    template <class Self>
    static void ReflectModel(Engine::TypeBuilder<Self>& b) {
        b.Field("Model", static_cast<T Self::*>(&ObjectDataSo::Model));
    }
};

class CharacterDataSo final : public ObjectDataSo<CharacterObjectData> {
public:
    static void Reflect(Engine::TypeBuilder<CharacterDataSo>& b);
    /// A character the player cannot become is a content error at Model.PlayerId: its PlayerId is
    /// empty or no key of the object factory's table. The record still loads, so the rest of the
    /// catalogue plays; the character menu leaves it out.
    static void Check(const CharacterDataSo& record, Engine::ILoadContext& ctx);
};

class ItemObjectDataSo final : public ObjectDataSo<ItemObject> {
public:
    static void Reflect(Engine::TypeBuilder<ItemObjectDataSo>& b);
};

class InventoryObjectDataSo final : public ObjectDataSo<InventoryObjectData> {
public:
    static void Reflect(Engine::TypeBuilder<InventoryObjectDataSo>& b);
};

} // namespace Db
