#pragma once
// What can be acted upon. A query finds an IInteractableProvider on a hit collider and visits it; the
// interaction calls back the visitor's Accept of its own kind (double dispatch).
#include "Scripts/Core/Entity/InteractionLogic/InteractionResultMeta.h"

#include <cstdint>

namespace Core::Entity {
class EntityContext;
namespace Characters {
class CharacterContext;
}
} // namespace Core::Entity

namespace Core::Entity::InteractionLogic {

class IInteractorVisiter;

class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// The entity it belongs to; 0 means no entity.
    virtual std::uint32_t Uid() const = 0;
    /// Lets `visiter` act on this interactable; the answer tells the query whether to go on.
    virtual InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) = 0;
};

/// Marks the component that ray, sphere-cast and overlap queries look for on a hit collider.
class IInteractableProvider : public virtual IInteractable {};

/// An interaction that is told its owner before each visit through its entity.
class IInteractableContexted : public virtual IInteractable {
public:
    virtual void SetCharContext(Characters::CharacterContext* body) = 0;
    virtual void SetEntityContext(EntityContext* entity) = 0;
};

} // namespace Core::Entity::InteractionLogic
