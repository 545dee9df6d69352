/*
 * Runs a prop from creation to death: damage goes to its health, and the health's death signal
 * starts the effects and the removal. The signal is the only path shown here into the death step,
 * so damage itself never destroys the prop directly.
 */
#include "Scripts/Core/Entity/PhysicEntityContext.h"

#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"

#include "engine/audio/AudioSystem.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Entity {

void PhysicEntityContext::Inject(Engine::Di::IObjectResolver& resolver) {
    EntityContext::Inject(resolver);
    _entityRepository = resolver.TryResolve<Repository::IEntityRepository>();
}

void PhysicEntityContext::OnCreated(Engine::Di::IObjectResolver&) {
    _health.Init();
    // The callback captures this, so the subscription is tied to the destroy token and cannot
    // outlive the object.
    Engine::Rx::AddTo(_health.OnDeath().Subscribe([this] { OnDeath(); }), DestroyToken());
}

void PhysicEntityContext::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType) { _health.DoDamage(args); }

void PhysicEntityContext::OnDeath() {
    const Engine::Vector3 position = GetTransform().Position();
    if (VFXFactory()) VFXFactory()->CreateAndForget(VFXKey, position);
    if (_deathSound) Engine::Audio::AudioSystem::PlayOneShot(_deathSound, position, 1, 1);
    // The registry is optional: if none was resolved, this step is skipped and the scene object is
    // still destroyed.
    if (_entityRepository) OnDestroyed(*_entityRepository);
    Engine::SceneManager::Destroy(&GetGameObject());
}

void PhysicEntityContext::Reflect(Engine::TypeBuilder<PhysicEntityContext>& b) {
    b.Base<EntityContext>()
        .Field("VFXKey", &PhysicEntityContext::VFXKey)
        .Field("_deathSound", &PhysicEntityContext::_deathSound)
        .Field("_health", &PhysicEntityContext::_health);
}

} // namespace Core::Entity
