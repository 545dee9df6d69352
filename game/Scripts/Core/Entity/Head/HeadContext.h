#pragma once
// The head monster entity: a living entity that is no ragdoll, driven by a head controller. Its
// health, inventory, rigs and AI target join it with the models they belong to.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/scene/Object.h"

namespace Engine::Anim {
class Animator;
}
namespace Core::AnimationRigging {
class MonoRigProvider;
class IRigProvider;
} // namespace Core::AnimationRigging
namespace Core::Entity::Ai {
class EntityTarget;
}

namespace Core::Entity::Head {

class BaseHeadAdapter;

class HeadContext : public LifeEntity, public Characters::Adapters::IControllableEntity {
public:
    Characters::Adapters::IEntityAdapter* Adapter() const override;
    HealthSystem::ILifeEntityHealth& Health() override { return _health; }
    /// The base removal, then removal from the registry's set of heads (published), then its AI
    /// target goes inactive for good.
    void OnDestroyed(Repository::IEntityRepository& repository) override;
    /// While alive, the head's one AI target (made on first use); dead: false and none.
    bool TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) override;
    /// The head's rigs; null when the template links none.
    AnimationRigging::IRigProvider* RigProvider() const;
    /// The head's animator; null when the template links none.
    Engine::Anim::Animator* Animator() const;

    static void Reflect(Engine::TypeBuilder<HeadContext>& b);

    /// The controller that drives the head; empty when none.
    Engine::Handle<BaseHeadAdapter> CurrentAdapter;

private:
    HealthSystem::CharacterHealth _health;
    Engine::Handle<AnimationRigging::MonoRigProvider> _rigProvider;
    Engine::Handle<Engine::Anim::Animator> _animator;
    std::shared_ptr<Ai::EntityTarget> _selfTarget;
};

} // namespace Core::Entity::Head
