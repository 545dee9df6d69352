#pragma once
// The humanoid ragdoll body that the player and the AI characters drive. A body is made by the
// object factory, bound once by a controller and removed by whoever ends it (OnDestroyed). Its health,
// animator, limbs, ragdoll and inventory join it with the models they belong to.
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/scene/Object.h"

namespace Core::Entity::Characters {

class CharacterContext : public LifeEntity, public Adapters::IControllableEntity {
public:
    Adapters::IEntityAdapter* Adapter() const override { return CurrentAdapter.Get(); }
    /// The base removal, then removal from the registry's set of bodies (published), then the driving
    /// controller's OnContextDestroy.
    void OnDestroyed(Repository::IEntityRepository& repository) override;

    static void Reflect(Engine::TypeBuilder<CharacterContext>& b) { b.Base<LifeEntity>(); }

    /// The controller that drives the body; empty when none.
    Engine::Handle<Adapters::BaseCharacterAdapter> CurrentAdapter;
    /// Set when a controller binds; never cleared, since a body is bound once.
    bool IsOcupiedByAdapter = false;
};

} // namespace Core::Entity::Characters
