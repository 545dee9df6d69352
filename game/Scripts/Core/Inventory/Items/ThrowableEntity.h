#pragma once
// The base of every thrown entity (grenades, charges, mines): the rigid body that flies, set in the
// template, and the thrower, written by the throwable factory right after creation. Both are handles,
// so a body or a thrower destroyed since reads as absent.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace Core::Inventory::Items {

class ThrowableEntity : public Entity::EntityContext, public Entity::IOwnedEntity {
public:
    /// The rigid body that flies; null when the template has none or it is gone.
    Engine::Physics::Rigidbody* TargetRigidbody() const { return _targetRigidBody.Get(); }
    /// The thrower; still empty in OnCreated, and empty again once the thrower is destroyed.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) override { _owner = owner; }

    static void Reflect(Engine::TypeBuilder<ThrowableEntity>& b);

private:
    Engine::Handle<Engine::Physics::Rigidbody> _targetRigidBody;
    Engine::Handle<Entity::EntityContext> _owner;
};

} // namespace Core::Inventory::Items
