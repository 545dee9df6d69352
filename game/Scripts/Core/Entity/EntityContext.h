#pragma once
// Entities: every spawnable thing of the world (props, bodies, heads, held items, throwables,
// projectiles) carries an EntityContext at the root of its template object.
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionData.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"

#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Core::Services {
class IAudioService;
}

namespace Core::Factory::VFXFactory {
class IVFXFactory;
}

namespace Core::HealthSystem {
struct DamageArgs;
enum class DamageType : int;
} // namespace Core::HealthSystem

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Entity::Ai {
class IAiTarget;
}

namespace Core::Entity {

/// What every entity answers: its identity and the transforms others aim at.
class IEntity {
public:
    virtual ~IEntity() = default;
    /// Unique among the entities and held items of the process; 0 until a factory assigns it.
    virtual std::uint32_t Uid() const = 0;
    /// The transform that stands for the entity's position.
    virtual Engine::Transform* MainTransform() const = 0;
    /// The transform that aimers and cameras look at.
    virtual Engine::Transform* LookAtTransform() const = 0;
};

/// The root component of an entity. A factory copies the template, injects the copy, runs Created
/// once and then assigns the uid (see Core::Factory::ObjectFactory).
///
/// Copies are made from templates, whose run-time state (uid, injected services) is empty.
class EntityContext : public Engine::Component, public IEntity, public virtual InteractionLogic::IInteractable {
public:
    std::uint32_t Uid() const override { return _uid; }
    /// Assigned once by the factory that makes the entity.
    void SetUid(std::uint32_t uid) { _uid = uid; }
    Engine::Transform* MainTransform() const override { return &GetTransform(); }
    Engine::Transform* LookAtTransform() const override { return &GetTransform(); }

    /// The creation step a factory runs once, after injecting the copy and before assigning its uid:
    /// appends the entity's destroy interaction as its last slot, injects each collider-side provider
    /// of Providers through `resolver`, then runs OnCreated.
    void Created(Engine::Di::IObjectResolver& resolver);
    /// Visits the slots of Interactions in order, telling each its owner first (SetContext); the first
    /// answer that interacted is returned, else Default (a block without interaction is not passed on).
    InteractionLogic::InteractionResultMeta Visit(InteractionLogic::IInteractorVisiter& visiter,
                                                  InteractionLogic::InteractionCallMeta& meta) override;
    /// The entity's AI target when it has one; the base answers false with a null target.
    virtual bool TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target);
    /// Tells an interaction its owner before a visit: the base entity as itself.
    virtual void SetContext(InteractionLogic::IInteractableContexted& interaction);
    /// What damage means to the entity, scaled already by the receiver; the base ignores it.
    virtual void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type);
    /// Removes the entity from the registry's sets; whoever removes an entity calls this before
    /// destroying its object.
    virtual void OnDestroyed(Repository::IEntityRepository& repository);

    /// Takes the services an entity uses; derived entities call this first.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// The sound service; null when the scope has none.
    const std::shared_ptr<Services::IAudioService>& AudioService() const { return _audioService; }
    /// The effect pool; null when the scope has none.
    const std::shared_ptr<Factory::VFXFactory::IVFXFactory>& VFXFactory() const { return _vfxFactory; }

    /// The entity's interaction slots (designer-set; Created appends the destroy interaction).
    std::vector<InteractionLogic::InteractionData> Interactions;
    /// The interaction providers on the entity's colliders, injected by Created.
    std::vector<Engine::Handle<InteractionLogic::MonoInteractProvider>> Providers;

    static void Reflect(Engine::TypeBuilder<EntityContext>& b);

protected:
    /// The creation hook of derived entities.
    virtual void OnCreated(Engine::Di::IObjectResolver& resolver) {}

private:
    std::uint32_t _uid = 0;
    std::shared_ptr<Services::IAudioService> _audioService;
    std::shared_ptr<Factory::VFXFactory::IVFXFactory> _vfxFactory;
};

} // namespace Core::Entity
