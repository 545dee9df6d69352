#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/Entity/Head/BaseHeadAdapter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "engine/anim/Animator.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Head {

Characters::Adapters::IEntityAdapter* HeadContext::Adapter() const { return CurrentAdapter.Get(); }

void HeadContext::OnDestroyed(Repository::IEntityRepository& repository) {
    LifeEntity::OnDestroyed(repository);
    repository.RemoveGenericEntity<HeadContext>(this);
    if (_selfTarget) _selfTarget->OnDestroy();
}

bool HeadContext::TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) {
    if (_health.IsDeath()) {
        target.reset();
        return false;
    }
    if (!_selfTarget) _selfTarget = std::make_shared<Ai::EntityTarget>(this);
    target = _selfTarget;
    return true;
}

Engine::Anim::Animator* HeadContext::Animator() const { return _animator.Get(); }

AnimationRigging::IRigProvider* HeadContext::RigProvider() const { return _rigProvider.Get(); }

void HeadContext::Reflect(Engine::TypeBuilder<HeadContext>& b) {
    b.Base<LifeEntity>()
        .Field("_health", &HeadContext::_health)
        .Field("_rigProvider", &HeadContext::_rigProvider)
        .Field("_animator", &HeadContext::_animator);
}

} // namespace Core::Entity::Head
