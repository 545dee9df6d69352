#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"

namespace Core::Entity::Characters {

void CharacterContext::OnDestroyed(Repository::IEntityRepository& repository) {
    LifeEntity::OnDestroyed(repository);
    repository.RemoveGenericEntity<CharacterContext>(this);
    if (auto* adapter = CurrentAdapter.Get()) adapter->OnContextDestroy();
}

} // namespace Core::Entity::Characters
