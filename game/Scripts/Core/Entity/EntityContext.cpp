#include "Scripts/Core/Entity/EntityContext.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Services/AudioService.h"

namespace Core::Entity {

void EntityContext::Created(Engine::Di::IObjectResolver& resolver) { OnCreated(resolver); }

void EntityContext::OnDestroyed(Repository::IEntityRepository& repository) { repository.RemoveEntity(this); }

void EntityContext::Inject(Engine::Di::IObjectResolver& resolver) {
    _audioService = resolver.TryResolve<Services::IAudioService>();
}

} // namespace Core::Entity
