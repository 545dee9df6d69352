#pragma once
// The head monster entity: a living entity that is no ragdoll, driven by a head controller. Made by
// the object factory, bound by the AI head factory, removed by its controller after its death.
//
// Death (its health's OnDeath): the ragdoll manager's death when there is one, the animator's "Died",
// the controller's OnDied, the death sound where it stands, then the variant's OnDeath.
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"
#include "Scripts/Core/Entity/Head/HeadData.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Engine {
namespace Physics {
class Rigidbody;
}
namespace Anim {
class Animator;
}
} // namespace Engine

namespace Outline {
class OutlineHighLight;
}

namespace Core::AnimationRigging {
class MonoRigProvider;
class IRigProvider;
} // namespace Core::AnimationRigging

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::Entity::Ai {
class EntityTarget;
}

namespace Core::Entity::Characters {
class IRagdollManager;
}

namespace Core::Entity::Head {

class BaseHeadAdapter;

class HeadContext : public LifeEntity, public Characters::Adapters::IControllableEntity {
public:
    /// Extra metres the camera keeps from a head it follows.
    static constexpr float CAMERA_DISTANCE = 10;

    HeadContext() = default;
    /// Copies the designer links; run-time state (controller, target, body) starts fresh.
    HeadContext(const HeadContext& other);
    ~HeadContext() override;

    /// The aim target (_aimTarget) when set, else the head's own transform.
    Engine::Transform* LookAtTransform() const override;
    /// While alive: its one AI target (made on first use); dead: false and none.
    bool TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) override;
    /// Health damage of any type; an explosion the head survives also triggers "Impact".
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;
    /// The base removal, removal from the registry's set of heads (published), then its AI target
    /// flagged destroyed when one was ever made.
    void OnDestroyed(Repository::IEntityRepository& repository) override;
    HealthSystem::ILifeEntityHealth& Health() override { return _health; }
    Characters::Adapters::IEntityAdapter* Adapter() const override;

    /// The start of its boss fight: the spawn sound where it stands, then the controller's
    /// OnBossRoomOpened.
    void OnStartFight();

    Inventory::BaseInventory* Inventory() const;
    AnimationRigging::IRigProvider* RigProvider() const;
    Engine::Anim::Animator* Animator() const;
    /// The rigid body that moves the head (the controller's).
    void SetRb(Engine::Physics::Rigidbody* rb);
    Engine::Physics::Rigidbody* Rb() const;
    /// Whether the creation hook has run (its health has its events from then on).
    bool IsCreated() const { return _created; }
    /// The controller's ragdoll manager; null when none (no head has one).
    Characters::IRagdollManager* GetRagdollManager() const;

    static void Reflect(Engine::TypeBuilder<HeadContext>& b);

    Head::HeadData HeadData;
    /// The renderers the dissolve acts on.
    std::vector<Engine::Handle<Engine::Render::MeshRenderer>> Renderers;
    /// The controller that drives the head; empty when none.
    Engine::Handle<BaseHeadAdapter> CurrentAdapter;

protected:
    /// Drops the destroy interaction, initialises outline, health (death subscription) and inventory.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// The variant's part of the death; nothing here.
    virtual void OnDeath() {}

private:
    void HandleDeath();
    void PlayOnce(const std::shared_ptr<Engine::Audio::AudioClip>& clip) const;

    HealthSystem::CharacterHealth _health;
    /// Disposes _health when the head's object is destroyed; declared after it so it unregisters first.
    Engine::CancellationRegistration _healthDisposal;
    Engine::Handle<Inventory::BaseInventory> _inventory;
    Engine::Handle<AnimationRigging::MonoRigProvider> _rigProvider;
    Engine::Handle<Engine::Transform> _aimTarget;
    Engine::Handle<Engine::Anim::Animator> _animator;
    Engine::Handle<Outline::OutlineHighLight> _outlineHighLight;
    std::shared_ptr<Ai::EntityTarget> _selfTarget;
    Engine::Handle<Engine::Physics::Rigidbody> _rb;
    bool _created = false;
};

} // namespace Core::Entity::Head
