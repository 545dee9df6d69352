#pragma once
// A bullet that ricochets off surfaces it meets at a grazing angle, a limited number of times.
#include "Scripts/Core/Projectile/SimpleProjectile.h"

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Core::Projectile {

class ReboundProjectile : public SimpleProjectile {
public:
    /// Largest cosine between the reversed flight and the normal that still ricochets.
    static constexpr float MAX_REBOUND_COSINE = 0.4f;

    /// The base surface hit; then a grazing hit with rebounds left turns the bullet and lets it pass.
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction& surface, CallMeta& meta) override;
    using SimpleProjectile::Accept;
    /// Lingers only when the last surface contact did not ricochet.
    void Release() override;
    /// Restores the rebounds.
    void OnRent() override;

    /// Rebounds left in this flight.
    int CurrentRebounds() const { return _currentRebounds; }

    static void Reflect(Engine::TypeBuilder<ReboundProjectile>& b);

protected:
    std::shared_ptr<Engine::Audio::AudioClip> _reboundSound;
    int _maxRebounds = 0;

private:
    int _currentRebounds = 0;
    bool _lastEnverCollide = false;
};

} // namespace Core::Projectile
