/*
 * Serves projectiles from one pool per key. Initialize walks the factory table, tests each
 * Projectile key by renting one instance, and keeps the pool only if that works. CreateObject then
 * rents from the pool, places the instance and wakes it with OnRent; the overload for a creation
 * record adds the facing and the owner. Initialize has to run before any projectile is requested.
 */
#include "Scripts/Core/Factory/ProjectileFactory.h"

#include "engine/core/Log.h"

namespace Core::Factory {

ProjectileFactory::ProjectileFactory(std::shared_ptr<IFactoryData> factoryData,
                                     std::shared_ptr<Entity::Repository::IEntityRepository> repository,
                                     std::shared_ptr<IObjectFactory> objectFactory)
    : _factoryData(std::move(factoryData)), _repository(std::move(repository)),
      _objectFactory(std::move(objectFactory)) {}

void ProjectileFactory::Initialize() {
    for (const auto& entry : _factoryData->Objects()) {
        if (entry.Type != EntityType::Projectile) continue;
        if (_objects.contains(entry.Key)) {
            Engine::Log::Error("Factory already contains " + entry.Key + "!");
            continue;
        }
        auto pool = std::make_unique<EntityPool<Projectile>>(_objectFactory, _repository, entry.Key);
        // The first instance shows whether the key makes a projectile at all.
        Engine::Handle<Projectile> first = pool->Rent();
        if (!first) {
            Engine::Log::Error("Factory entry " + entry.Key + " is not a projectile and is skipped");
            continue;
        }
        // The test instance goes back first and counts towards the total, so 15 - 1 = 14 more are
        // prewarmed.
        pool->Return(first);
        pool->Prewarm(PREWARM_COUNT - 1);
        // Both maps gain a key together, and only after the test has passed; CreateObject relies
        // on this when it checks _objects and then calls _pools.at.
        _objects.emplace(entry.Key, entry.Object);
        _pools.emplace(entry.Key, std::move(pool));
    }
}

IProjectileFactory::Projectile* ProjectileFactory::CreateObject(const std::string& key, const Engine::Vector3& position,
                                                                const Engine::Quaternion& rotation) {
    if (!_objects.contains(key)) {
        Engine::Log::Error("Factory dosen't contais " + key + " object!");
        return nullptr;
    }
    EntityPool<Projectile>& pool = *_pools.at(key);
    // Stored instances whose objects were destroyed meanwhile are dropped.
    Engine::Handle<Projectile> rented = pool.Rent();
    while (!rented && pool.Count() > 0) rented = pool.Rent();
    Projectile* projectile = rented.Get();
    if (!projectile) return nullptr;
    // The pool link and the pose are set before OnRent, so OnRent sees where the projectile starts
    // and which pool it belongs to.
    projectile->SetPool(&pool);
    projectile->GetTransform().SetPositionAndRotation(position, rotation);
    projectile->OnRent();
    return projectile;
}

IProjectileFactory::Projectile* ProjectileFactory::CreateObject(const Core::Projectile::ProjectileCreationData& data) {
    // Only the facing uses the unit vector: a direction of (0, 0, 4) gives (0, 0, 1).
    const Engine::Vector3 direction = Engine::Math::Normalize(data.Direction);
    Projectile* projectile = CreateObject(data.ProjectileKey, data.Position, Engine::Math::LookRotation(direction));
    // The owner is set after OnRent has run, so OnRent can't count on the new owner.
    if (projectile) projectile->SetOwner(data.Source.Get());
    return projectile;
}

EntityPool<IProjectileFactory::Projectile>* ProjectileFactory::PoolOf(const std::string& key) const {
    auto it = _pools.find(key);
    return it == _pools.end() ? nullptr : it->second.get();
}

} // namespace Core::Factory
