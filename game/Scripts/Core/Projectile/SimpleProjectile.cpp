/*
 * Feeds the hits of a sweep to HandleHit until one blocks, and gives the view back to its pool at
 * once or after a wait. OnRent switches the trail object on again, because the delayed path leaves
 * it inactive.
 */
#include "Scripts/Core/Projectile/SimpleProjectile.h"

#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Projectile {

void SimpleProjectile::OnHitTarget(std::span<const Engine::Physics::RaycastHit> targets, int hitCount,
                                   Entity::EntityContext*, bool& isBlocking, Engine::Physics::RaycastHit& hit) {
    isBlocking = false;
    // The clamp keeps a count larger than the span from reading past its end. With no hits, `hit`
    // stays untouched and isBlocking is false.
    const int n = std::min(hitCount, static_cast<int>(targets.size()));
    for (int i = 0; i < n; ++i) {
        const Engine::Physics::RaycastHit& target = targets[static_cast<std::size_t>(i)];
        HandleHit(target, isBlocking);
        // Ends as the blocking hit, or as the last one visited if none blocks.
        hit = target;
        if (isBlocking) return;
    }
}

void SimpleProjectile::Release() {
    if (ReleaseDelay > 0) ReleaseDelayed();
    else ReturnToPool();
}

void SimpleProjectile::ReleaseDelayed() { ReleaseAfter(ReleaseDelay, DestroyToken()).Forget(); }

Engine::Async::Task<void> SimpleProjectile::ReleaseAfter(float seconds, Engine::CancellationToken token) {
    co_await Engine::Async::Delay(seconds, token);
    // Looked up after the wait, since the trail may be unset or gone by then.
    if (auto* particle = _particle.Get()) {
        particle->Stop();
        particle->GetGameObject().SetActive(false);
    }
    ReturnToPool();
}

void SimpleProjectile::OnRent() {
    ProjectileEntity::OnRent();
    if (Ui::CheatPanel::CheatSettings::ViolanceStatus) GetGameObject().SetActive(false);
    if (auto* particle = _particle.Get()) {
        particle->GetGameObject().SetActive(true);
        particle->Play();
    }
}

void SimpleProjectile::Reflect(Engine::TypeBuilder<SimpleProjectile>& b) {
    b.Base<ProjectileEntity>().Field("_particle", &SimpleProjectile::_particle);
}

} // namespace Core::Projectile
