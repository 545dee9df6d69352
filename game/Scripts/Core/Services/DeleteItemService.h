#pragma once
// The delete tool: sweeps the crosshair ray and removes the first entity along it that carries the
// destroy interaction, skipping the player's own body. Held items and pooled projectiles are passed
// over: an inventory or a pool owns them, and removing one would leave its owner holding a dead
// object. The sweep is not stopped by walls, so an entity behind one can be removed.
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/ReactiveCommand.h"

#include <cstdint>
#include <memory>

namespace Core::Services {

class IDeleteItemService {
public:
    virtual ~IDeleteItemService() = default;
    /// Removes the nearest removable entity along the crosshair (at most one).
    virtual void RayCastDestroy() = 0;
    /// Executed after each removal.
    virtual Engine::Rx::ReactiveCommand<>& OnObjectDestroy() = 0;
};

class DeleteItemService final
    : public Engine::Di::Implements<IDeleteItemService, Entity::InteractionLogic::IInteractorVisiter,
                                    Engine::Di::IDisposable> {
public:
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;
    /// Radius and length of the delete sweep.
    static constexpr float RADIUS = 0.15f;
    static constexpr float LENGTH = 100;

    /// Follows the player's body changes, so its own body is skipped.
    DeleteItemService(std::shared_ptr<Entity::Repository::IEntityRepository> entityRepository,
                      std::shared_ptr<IRayCastService> rayCastService,
                      std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> contextSub);

    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable&, CallMeta&) override;
    /// Removes the entity (registry first, then its object), executes OnObjectDestroy and ends the sweep.
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable& destroyInteractable, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    void RayCastDestroy() override;
    Engine::Rx::ReactiveCommand<>& OnObjectDestroy() override { return _onObjectDestroy; }
    void Dispose() override;

    /// The uid the sweep skips: the player's current body, 0 without one.
    std::uint32_t CharacterContextUid() const { return _characterContextUid; }

private:
    std::shared_ptr<Entity::Repository::IEntityRepository> _entityRepository;
    std::shared_ptr<IRayCastService> _rayCastService;
    std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> _contextSub;
    Engine::Rx::ReactiveCommand<> _onObjectDestroy;
    std::uint32_t _characterContextUid = 0;
    Engine::Msg::Subscription _disposable;
};

} // namespace Core::Services
