#pragma once
// The factory table: every template that the world's entities are made from, by key.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Factory/EntityType.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

namespace Core::Factory {

/// One entry of the table.
struct FactoryEntityData {
    std::string Key;
    /// The template; its root carries the entity.
    Engine::Handle<Entity::EntityContext> Object;
    Factory::EntityType Type = Factory::EntityType::Object;

    static void Reflect(Engine::TypeBuilder<FactoryEntityData>& b);
};

class IFactoryData {
public:
    virtual ~IFactoryData() = default;
    /// The entries in table order.
    virtual const std::vector<FactoryEntityData>& Objects() const = 0;
};

class FactoryData final : public Engine::Asset, public Engine::Di::Implements<IFactoryData> {
public:
    /// The table the sandbox's object factory is given (its asset installer lists this path); content
    /// checks of records naming its keys read it from here.
    static constexpr const char* CONTENT_PATH = "data/factory/FactoryData";

    const std::vector<FactoryEntityData>& Objects() const override { return _objects; }

    static void Reflect(Engine::TypeBuilder<FactoryData>& b);

private:
    std::vector<FactoryEntityData> _objects;
};

} // namespace Core::Factory
