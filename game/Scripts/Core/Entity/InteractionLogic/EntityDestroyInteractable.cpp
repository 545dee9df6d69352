/*
 * Keeps a handle to the entity it was told last and, when a visitor calls Destroy, removes that
 * entity from the game. Both setters write the same handle, so the later call wins. Destroy does
 * nothing once the handle reads empty.
 */
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"

#include "engine/scene/Scene.h"

namespace Core::Entity::InteractionLogic {

void EntityDestroyInteractable::SetCharContext(Characters::CharacterContext* body) { _entityContext = body; }

void EntityDestroyInteractable::SetEntityContext(EntityContext* entity) { _entityContext = entity; }

std::uint32_t EntityDestroyInteractable::Uid() const {
    const EntityContext* entity = _entityContext.Get();
    return entity ? entity->Uid() : 0;
}

InteractionResultMeta EntityDestroyInteractable::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    return visiter.Accept(*this, meta);
}

void EntityDestroyInteractable::Destroy(Repository::IEntityRepository& repository) {
    EntityContext* entity = _entityContext.Get();
    if (!entity) return;
    // OnDestroyed runs first, while the entity's object still exists and can be used.
    entity->OnDestroyed(repository);
    Engine::SceneManager::Destroy(&entity->GetGameObject());
}

EntityContext* EntityDestroyInteractable::Entity() const { return _entityContext.Get(); }

} // namespace Core::Entity::InteractionLogic
