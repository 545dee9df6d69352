/*
 * Mirrors the bullet's velocity about the surface normal when the contact is grazing and rebounds
 * are left; otherwise the base class's answer stands. A contact without a ricochet also sets the
 * flag that Release reads to choose between lingering and an immediate return to the pool.
 */
#include "Scripts/Core/Projectile/ReboundProjectile.h"

#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Projectile {

using namespace Entity::InteractionLogic;

InteractionResultMeta ReboundProjectile::Accept(EnviromentProjectileInteraction& surface, CallMeta& meta) {
    // The base handles the contact even when the bullet then ricochets; only its answer is
    // replaced.
    const InteractionResultMeta answer = SimpleProjectile::Accept(surface, meta);
    const std::shared_ptr<ProjectileLink>& link = CurrentLink();
    if (_currentRebounds > 0 && link) {
        Engine::Vector3& velocity = link->Controller.Velocity;
        const Engine::Vector3 d = Engine::Math::Normalize(velocity);
        // With a unit normal, c is 1 head-on and 0 along the surface, so a limit of 0.4 admits
        // paths within about 24 degrees of the surface.
        const float c = glm::dot(-d, meta.Normal);
        if (c <= MAX_REBOUND_COSINE) {
            const Engine::Vector3 reflected = velocity - 2 * glm::dot(velocity, meta.Normal) * meta.Normal;
            // Steeper contacts cost more speed: c = 0.1 keeps 90 percent, c = 0.4 keeps 60.
            velocity = (1 - c) * reflected;
            --_currentRebounds;
            if (AudioService() && _reboundSound) {
                const Engine::Audio::SoundHandle sound = AudioService()->PlayNonQueue(_reboundSound);
                sound.SetSpatialBlend(1);
                sound.SetPosition(GetTransform().Position());
            }
            return StaticInteractionResultMeta::InteractedPassed;
        }
    }
    _lastEnverCollide = true;
    return answer;
}

void ReboundProjectile::Release() {
    if (ReleaseDelay > 0 && _lastEnverCollide) ReleaseDelayed();
    else ReturnToPool();
}

void ReboundProjectile::OnRent() {
    SimpleProjectile::OnRent();
    _lastEnverCollide = false;
    _currentRebounds = _maxRebounds;
}

void ReboundProjectile::Reflect(Engine::TypeBuilder<ReboundProjectile>& b) {
    b.Base<SimpleProjectile>()
        .Field("_reboundSound", &ReboundProjectile::_reboundSound)
        .Field("_maxRebounds", &ReboundProjectile::_maxRebounds);
}

} // namespace Core::Projectile
