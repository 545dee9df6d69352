#pragma once
// Controllers of living entities: the player's controller and the AI controllers drive a body or a
// head through these bases. A controller is made, initialised once, then bound to its entity.
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/rx/ReactiveCommand.h"
#include "engine/scene/Component.h"

namespace Core::Entity::Characters::Adapters {

/// What drives an entity.
class IEntityAdapter {
public:
    virtual ~IEntityAdapter() = default;
    /// The entity driven now; null when none.
    virtual LifeEntity* Entity() const = 0;
};

/// An entity that a controller can drive.
class IControllableEntity {
public:
    virtual ~IControllableEntity() = default;
    /// The controller driving it now; null when none.
    virtual IEntityAdapter* Adapter() const = 0;
};

/// Base of every controller of a T (a LifeEntity).
template <class T>
class BaseLifeEntityAdapter : public Engine::Component, public IEntityAdapter {
public:
    LifeEntity* Entity() const override { return CurrentContext(); }
    /// The bound entity; null before binding and after it is gone.
    virtual T* CurrentContext() const = 0;
    /// Executed with the bound entity after each binding and with null when it goes; null before Init.
    virtual Engine::Rx::ReactiveCommand<T*>* ContextChanged() const = 0;
    /// Binds the controller to `context`.
    virtual void SetEntityContext(T* context) = 0;
    /// Called once right after the controller is made, before any binding.
    virtual void Init() = 0;

protected:
    BaseLifeEntityAdapter() = default;
    BaseLifeEntityAdapter(const BaseLifeEntityAdapter&) = default;

    /// Announces the current binding through ContextChanged.
    void OnContextSetup() {
        if (auto* changed = ContextChanged()) changed->Execute(CurrentContext());
    }
};

} // namespace Core::Entity::Characters::Adapters
