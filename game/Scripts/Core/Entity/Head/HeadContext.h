#pragma once
// The head monster entity: a living entity that is no ragdoll, driven by a head controller. Its
// health, inventory, rigs and AI target join it with the models they belong to.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/scene/Object.h"

namespace Core::Entity::Head {

class BaseHeadAdapter;

class HeadContext : public LifeEntity, public Characters::Adapters::IControllableEntity {
public:
    Characters::Adapters::IEntityAdapter* Adapter() const override;
    HealthSystem::ILifeEntityHealth& Health() override { return _health; }
    /// The base removal, then removal from the registry's set of heads (published).
    void OnDestroyed(Repository::IEntityRepository& repository) override;

    static void Reflect(Engine::TypeBuilder<HeadContext>& b);

    /// The controller that drives the head; empty when none.
    Engine::Handle<BaseHeadAdapter> CurrentAdapter;

private:
    HealthSystem::CharacterHealth _health;
};

} // namespace Core::Entity::Head
