#pragma once
// Thrown objects by key (not pooled): made through the object factory and launched.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

/// What a thrower hands over for one throw.
struct ThrowableCreationData {
    ThrowableCreationData(const Engine::Vector3& position, const Engine::Vector3& direction, float velocity,
                          Entity::EntityContext* source, std::string throwableKey, const Engine::Vector3& extraVelocity)
        : Position(position), Direction(direction), ExtraVelocity(extraVelocity), Velocity(velocity), Source(source),
          ThrowableKey(std::move(throwableKey)) {}

    /// The velocity the thrown object starts with: Direction × Velocity + ExtraVelocity, with Direction
    /// as given (not normalised).
    Engine::Vector3 StartVelocity() const { return Direction * Velocity + ExtraVelocity; }

    Engine::Vector3 Position;
    Engine::Vector3 Direction;
    Engine::Vector3 ExtraVelocity;
    float Velocity;
    /// The thrower.
    Engine::Handle<Entity::EntityContext> Source;
    /// Factory key of the thrown object.
    std::string ThrowableKey;
};

class IThrowableFactory {
public:
    using Throwable = Inventory::Items::ThrowableEntity;

    virtual ~IThrowableFactory() = default;
    /// A throwable of `key` at a world pose; null (and an error log) when the key is unknown, null
    /// when the key's template is no throwable.
    virtual Throwable* CreateObject(const std::string& key, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation) = 0;
    Throwable* CreateObject(const std::string& key, const Engine::Vector3& position) {
        return CreateObject(key, position, Engine::Math::Identity());
    }
    Throwable* CreateObject(const std::string& key) { return CreateObject(key, Engine::Vector3(0)); }
    /// A throwable of the record's key at its position, looking along its normalised direction,
    /// owned by its source and launched with its start velocity.
    virtual Throwable* CreateObject(const ThrowableCreationData& data) = 0;
};

class ThrowableFactory final : public Engine::Di::Implements<IThrowableFactory, Engine::Di::IInitializable> {
public:
    ThrowableFactory(std::shared_ptr<IFactoryData> factoryData,
                     std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                     std::shared_ptr<IObjectFactory> objectFactory);

    /// Takes the Throwable entries by key; the first of a key wins.
    void Initialize() override;

    using IThrowableFactory::CreateObject;
    Throwable* CreateObject(const std::string& key, const Engine::Vector3& position,
                            const Engine::Quaternion& rotation) override;
    Throwable* CreateObject(const ThrowableCreationData& data) override;

private:
    std::shared_ptr<IFactoryData> _factoryData;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::shared_ptr<IObjectFactory> _objectFactory;
    std::unordered_map<std::string, Engine::Handle<Entity::EntityContext>> _objects;
};

} // namespace Core::Factory
