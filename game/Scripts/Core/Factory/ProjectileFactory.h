#pragma once
// Pooled projectiles by key: 15 of each key are made at start-up and reused.
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/EntityPool.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileCreationData.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Core::Factory {

class IProjectileFactory {
public:
    using Projectile = Core::Projectile::ProjectileEntity;

    virtual ~IProjectileFactory() = default;
    /// A projectile of `key` from its pool, placed at a world pose, after its OnRent; null (and an
    /// error log) when the key is unknown.
    virtual Projectile* CreateObject(const std::string& key, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation) = 0;
    Projectile* CreateObject(const std::string& key, const Engine::Vector3& position) {
        return CreateObject(key, position, Engine::Math::Identity());
    }
    Projectile* CreateObject(const std::string& key) { return CreateObject(key, Engine::Vector3(0)); }
    /// A projectile of the record's key at its position, looking along its normalised direction
    /// (identity for a direction of length 1e-5 or less), owned by its source.
    virtual Projectile* CreateObject(const Core::Projectile::ProjectileCreationData& data) = 0;
};

class ProjectileFactory final : public Engine::Di::Implements<IProjectileFactory, Engine::Di::IInitializable> {
public:
    /// Instances made per key at start-up.
    static constexpr int PREWARM_COUNT = 15;

    ProjectileFactory(std::shared_ptr<IFactoryData> factoryData,
                      std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                      std::shared_ptr<IObjectFactory> objectFactory);

    /// Takes the Projectile entries by key and fills a pool for each. An entry whose key makes no
    /// projectile is logged and skipped.
    void Initialize() override;

    using IProjectileFactory::CreateObject;
    Projectile* CreateObject(const std::string& key, const Engine::Vector3& position,
                             const Engine::Quaternion& rotation) override;
    Projectile* CreateObject(const Core::Projectile::ProjectileCreationData& data) override;

    /// The pool of `key`; null when the key has none.
    EntityPool<Projectile>* PoolOf(const std::string& key) const;

private:
    std::shared_ptr<IFactoryData> _factoryData;
    std::shared_ptr<Entity::Repository::IEntityRepository> _repository;
    std::shared_ptr<IObjectFactory> _objectFactory;
    std::unordered_map<std::string, Engine::Handle<Entity::EntityContext>> _objects;
    std::unordered_map<std::string, std::unique_ptr<EntityPool<Projectile>>> _pools;
};

} // namespace Core::Factory
