#pragma once
// The view of a bullet: a pooled entity that the projectile service flies and that visits what it
// hits. Pooled per factory key by the projectile factory. Its flight settings, damage and hit
// reactions join it with the projectile service.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Object.h"

namespace Core::Projectile {

class ProjectileEntity;

/// The pool a projectile goes back to.
using ProjectilePool = Engine::Pool::IObjectPool<Engine::Handle<ProjectileEntity>>;

class ProjectileEntity : public Entity::EntityContext, public Entity::IOwnedEntity {
public:
    /// The shooter, set by the factory from the creation record.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) override { _owner = owner; }
    /// The pool it returns to; null until the factory rents it out. Valid while the factory lives.
    ProjectilePool* Pool() const { return _pool; }
    void SetPool(ProjectilePool* pool) { _pool = pool; }
    /// Called by the factory each time it hands the projectile out, after placing it.
    virtual void OnRent() {}

    static void Reflect(Engine::TypeBuilder<ProjectileEntity>& b) { b.Base<Entity::EntityContext>(); }

private:
    ProjectilePool* _pool = nullptr;
    Engine::Handle<Entity::EntityContext> _owner;
};

} // namespace Core::Projectile
