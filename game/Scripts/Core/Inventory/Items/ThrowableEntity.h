#pragma once
// The base of every thrown entity (grenades, charges, mines). Its flying rigid body joins it with the
// physics facility, its sticking with the snap objects.
#include "Scripts/Core/Entity/EntityContext.h"

#include "engine/scene/Object.h"

namespace Core::Inventory::Items {

class ThrowableEntity : public Entity::EntityContext {
public:
    /// The thrower; written by the throwable factory right after creation, so still empty in OnCreated.
    Entity::EntityContext* Owner() const { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) { _owner = owner; }

    static void Reflect(Engine::TypeBuilder<ThrowableEntity>& b);

private:
    Engine::Handle<Entity::EntityContext> _owner;
};

} // namespace Core::Inventory::Items
