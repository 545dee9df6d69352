#pragma once
// The interaction every entity carries as its last slot, so the delete tool can remove any entity.
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"

#include "engine/scene/Object.h"

namespace Core::Entity::Repository {
class IEntityRepository;
}

namespace Core::Entity::InteractionLogic {

class EntityDestroyInteractable final : public IInteractableContexted {
public:
    void SetCharContext(Characters::CharacterContext* body) override;
    void SetEntityContext(EntityContext* entity) override;
    /// The stored entity's uid; 0 without one.
    std::uint32_t Uid() const override;
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// Removes the stored entity: its OnDestroyed with `repository`, then the destruction of its object.
    void Destroy(Repository::IEntityRepository& repository);
    /// The entity told last; null when none was or it is gone.
    EntityContext* Entity() const;

private:
    Engine::Handle<EntityContext> _entityContext;
};

} // namespace Core::Entity::InteractionLogic
