/*
 * Resolves the handle anew on each check and lets the entity's runtime type decide whether health
 * counts.
 */
#include "Scripts/Core/Entity/Ai/Conditions/TargetIsActive.h"

#include "Scripts/Core/Entity/LifeEntity.h"

namespace Core::Entity::Ai::Conditions {

bool TargetIsActive::OnCheck() {
    EntityContext* entity = EntityTarget.value().Get();
    if (!entity) return false;
    if (auto* life = dynamic_cast<LifeEntity*>(entity)) return !life->Health().IsDeath();
    return true;
}

} // namespace Core::Entity::Ai::Conditions
