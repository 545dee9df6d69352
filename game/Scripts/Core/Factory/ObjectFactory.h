#pragma once
// The one factory every world entity is made by: copies templates by key under the object holder,
// runs their creation step, hands out the process-wide uids and registers them.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"

#include "engine/core/Math.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;
    /// A new registered entity of `key` at a world pose; null (and an error log) when the key is unknown.
    virtual Entity::EntityContext* CreateObject(const std::string& key, const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation) = 0;
    /// At `position` with the identity rotation.
    Entity::EntityContext* CreateObject(const std::string& key, const Engine::Vector3& position) {
        return CreateObject(key, position, Engine::Math::Identity());
    }
    /// At the world origin with the identity rotation.
    Entity::EntityContext* CreateObject(const std::string& key) { return CreateObject(key, Engine::Vector3(0)); }
    /// Whether CreateObject knows `key` (its template may still be gone).
    virtual bool Contains(const std::string& key) const = 0;
};

/// Removes an entity that was made but is of no use to the caller (the registry forgets it and its
/// object is destroyed at the end of the frame).
void DiscardEntity(Entity::EntityContext& entity, Entity::Repository::IEntityRepository& repository);

class ObjectFactory final : public Engine::Di::Implements<IObjectFactory, Engine::Di::IInitializable> {
public:
    /// Name of the scene object all made entities hang under.
    static constexpr const char* HOLDER_NAME = "--- Object Holder ---";

    ObjectFactory(std::shared_ptr<IFactoryData> factoryData, std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                  std::shared_ptr<Entity::Repository::IEntityRepository> repository);

    /// The next uid of the process: the first is 2, values only grow, and the count survives scene reloads.
    static std::uint32_t GetNextUid();

    /// Makes the holder, then takes every table entry by key, whatever its type; the first of a key wins.
    void Initialize() override;
    using IObjectFactory::CreateObject;
    /// Copies the template under the holder, injects the copy's entity, runs Created, assigns the next
    /// uid, appends it to the copy's name and adds the entity to the registry.
    Entity::EntityContext* CreateObject(const std::string& key, const Engine::Vector3& position,
                                        const Engine::Quaternion& rotation) override;

    bool Contains(const std::string& key) const override { return _objects.contains(key); }

    /// The holder's transform; null before Initialize or once the holder is gone.
    Engine::Transform* Holder() const { return _holder.Get(); }

private:
    std::shared_ptr<IFactoryData> _factoryData;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::unordered_map<std::string, Engine::Handle<Entity::EntityContext>> _objects;
    Engine::Handle<Engine::Transform> _holder;
};

} // namespace Core::Factory
