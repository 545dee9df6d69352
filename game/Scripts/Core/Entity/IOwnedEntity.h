#pragma once
// An entity that acts on behalf of another: a projectile for its shooter, a held item for its holder.
namespace Core::Entity {

class EntityContext;

class IOwnedEntity {
public:
    virtual ~IOwnedEntity() = default;
    /// The entity it acts for; null when none (or once that entity is gone).
    virtual EntityContext* Owner() const = 0;
    virtual void SetOwner(EntityContext* owner) = 0;
};

} // namespace Core::Entity
