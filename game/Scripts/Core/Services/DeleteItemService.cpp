/*
 * Removes one entity per call by acting as the visitor of a sphere sweep. RayCastDestroy hands
 * this object to the ray cast service, which calls back the Accept overload that matches each
 * interaction it meets. Only the EntityDestroyInteractable overload changes anything; the others
 * return Default, which lets the sweep go on. The uid to skip comes from player body messages,
 * independently of the sweeps.
 */
#include "Scripts/Core/Services/DeleteItemService.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"

namespace Core::Services {

using namespace Entity::InteractionLogic;

namespace {

/// Entities whose lifetime belongs to an inventory or a pool.
bool IsOwnedByHolder(const Entity::EntityContext* entity) {
    return dynamic_cast<const Inventory::Items::ItemContext*>(entity) ||
           dynamic_cast<const Projectile::ProjectileEntity*>(entity);
}

} // namespace

DeleteItemService::DeleteItemService(
    std::shared_ptr<Entity::Repository::IEntityRepository> entityRepository,
    std::shared_ptr<IRayCastService> rayCastService,
    std::shared_ptr<Engine::Msg::ISubscriber<InputSystem::PlayerContextChangedMessage>> contextSub)
    : _entityRepository(std::move(entityRepository)), _rayCastService(std::move(rayCastService)),
      _contextSub(std::move(contextSub)) {
    _disposable = _contextSub->Subscribe([this](const InputSystem::PlayerContextChangedMessage& m) {
        // Created is tested first, so a message that reports a lost body resets the uid to 0 even
        // if it still carries a context.
        _characterContextUid = m.Created && m.CharacterContext ? m.CharacterContext->Uid() : 0;
    });
}

DeleteItemService::ResultMeta DeleteItemService::Accept(GlobalCharacterDamageInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DeleteItemService::ResultMeta DeleteItemService::Accept(DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DeleteItemService::ResultMeta DeleteItemService::Accept(EnviromentProjectileInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DeleteItemService::ResultMeta DeleteItemService::Accept(EntityDamagable&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

DeleteItemService::ResultMeta DeleteItemService::Accept(EntityDestroyInteractable& destroyInteractable, CallMeta&) {
    const Entity::EntityContext* entity = destroyInteractable.Entity();
    // Default rather than a blocking result keeps the sweep going: with a held item in front of a
    // crate, the item is passed over and the crate is removed.
    if (!entity || IsOwnedByHolder(entity)) return StaticInteractionResultMeta::Default;
    destroyInteractable.Destroy(*_entityRepository);
    // Runs after Destroy, so listeners react to a removal that has already been requested from the
    // repository.
    _onObjectDestroy.Execute();
    return StaticInteractionResultMeta::InteractedBlocked;
}

DeleteItemService::ResultMeta DeleteItemService::Accept(PlayerInputInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

void DeleteItemService::RayCastDestroy() {
    _rayCastService->SphereCastRayInteract(RADIUS, true, *this, LENGTH, _characterContextUid);
}

void DeleteItemService::Dispose() {
    _onObjectDestroy.Dispose();
    _disposable.Dispose();
}

} // namespace Core::Services
