#pragma once
// Entities: every spawnable thing of the world (props, bodies, heads, held items, throwables,
// projectiles) carries an EntityContext at the root of its template object.
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>

namespace Core::Services {
class IAudioService;
}

namespace Core::Entity::Repository {
class IEntityRepository;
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

/// The root component of an entity. A factory copies the template, injects the copy, runs
/// Created once and then assigns the uid (see Core::Factory::ObjectFactory).
///
/// Copies are made from templates, whose run-time state (uid, injected services) is empty.
class EntityContext : public Engine::Component, public IEntity {
public:
    std::uint32_t Uid() const override { return _uid; }
    /// Assigned once by the factory that makes the entity.
    void SetUid(std::uint32_t uid) { _uid = uid; }
    Engine::Transform* MainTransform() const override { return &GetTransform(); }
    Engine::Transform* LookAtTransform() const override { return &GetTransform(); }

    /// The creation step a factory runs once, after injecting the copy and before assigning its uid.
    /// The interaction protocol adds its steps here: the entity's own destroy slot appended after the
    /// designer-set interaction slots, and the collider-side interaction providers injected through
    /// `resolver`. Then OnCreated runs.
    void Created(Engine::Di::IObjectResolver& resolver);
    /// Removes the entity from the registry's sets; whoever removes an entity calls this before
    /// destroying its object.
    virtual void OnDestroyed(Repository::IEntityRepository& repository);

    /// Takes the services an entity uses; derived entities call this first.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// The sound service; null when the scope has none.
    const std::shared_ptr<Services::IAudioService>& AudioService() const { return _audioService; }

    static void Reflect(Engine::TypeBuilder<EntityContext>& b) {}

protected:
    /// The creation hook of derived entities.
    virtual void OnCreated(Engine::Di::IObjectResolver& resolver) {}

private:
    std::uint32_t _uid = 0;
    std::shared_ptr<Services::IAudioService> _audioService;
};

} // namespace Core::Entity
