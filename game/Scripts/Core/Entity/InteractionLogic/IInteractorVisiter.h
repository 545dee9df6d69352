#pragma once
// What acts on the world: one Accept per interaction kind. A visitor implements all six; the kinds it
// does not handle answer StaticInteractionResultMeta::Default.
#include "Scripts/Core/Entity/InteractionLogic/InteractionResultMeta.h"

namespace Core::Entity::InteractionLogic {

class GlobalCharacterDamageInteraction;
class DragInteraction;
class EnviromentProjectileInteraction;
class EntityDamagable;
class EntityDestroyInteractable;
class PlayerInputInteraction;

class IInteractorVisiter {
public:
    virtual ~IInteractorVisiter() = default;
    /// A whole body, through its shared explosion interaction.
    virtual InteractionResultMeta Accept(GlobalCharacterDamageInteraction& interaction, InteractionCallMeta& meta) = 0;
    /// Something the physics tool can grab.
    virtual InteractionResultMeta Accept(DragInteraction& interaction, InteractionCallMeta& meta) = 0;
    /// A static surface that reacts to projectiles.
    virtual InteractionResultMeta Accept(EnviromentProjectileInteraction& interaction, InteractionCallMeta& meta) = 0;
    /// A damage receiver.
    virtual InteractionResultMeta Accept(EntityDamagable& interaction, InteractionCallMeta& meta) = 0;
    /// The removal of a whole entity.
    virtual InteractionResultMeta Accept(EntityDestroyInteractable& interaction, InteractionCallMeta& meta) = 0;
    /// A world object used by holding the interact input.
    virtual InteractionResultMeta Accept(PlayerInputInteraction& interaction, InteractionCallMeta& meta) = 0;
};

} // namespace Core::Entity::InteractionLogic
