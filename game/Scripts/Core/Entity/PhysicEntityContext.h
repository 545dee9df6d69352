#pragma once
// The entity of a destructible prop: when its health runs out it plays its effect and death sound
// and removes itself from the registry and the scene.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/HealthSystem/Health.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/rx/IDisposable.h"

#include <memory>
#include <string>

namespace Core::Entity {

class PhysicEntityContext : public EntityContext {
public:
    /// Takes the registry besides the entity's services.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Ends the health with the object.
    void OnDestroy() override { _health.Dispose(); }
    /// Every damage type takes the same health.
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;

    /// The prop's health (designer-set values; live once created).
    HealthSystem::Health& Health() { return _health; }

    /// Effect-pool name of the effect played at death.
    std::string VFXKey;

    static void Reflect(Engine::TypeBuilder<PhysicEntityContext>& b);

protected:
    /// Initialises the health and watches its death for as long as the object lives.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;

private:
    /// The effect at the prop's position, the death sound once (3D, straight to the audio system), then
    /// the prop's removal: registry first, then its scene object.
    void OnDeath();

    std::shared_ptr<Engine::Audio::AudioClip> _deathSound;
    HealthSystem::Health _health;
    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
};

} // namespace Core::Entity
