#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

Characters::Adapters::IEntityAdapter* HeadContext::Adapter() const { return CurrentAdapter.Get(); }

void HeadContext::OnDestroyed(Repository::IEntityRepository& repository) {
    LifeEntity::OnDestroyed(repository);
    repository.RemoveGenericEntity<HeadContext>(this);
}

void HeadContext::OnCreated(Engine::Di::IObjectResolver&) {
    _health.Init();
    _healthDisposal = DestroyToken().Register([this] { _health.Dispose(); });
}

void HeadContext::OnStartFight() {
    if (auto* adapter = CurrentAdapter.Get()) adapter->OnBossRoomOpened();
}

void HeadContext::Reflect(Engine::TypeBuilder<HeadContext>& b) {
    b.Base<LifeEntity>().Field("_health", &HeadContext::_health);
}

} // namespace Core::Entity::Head
