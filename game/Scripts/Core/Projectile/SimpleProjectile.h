#pragma once
// The concrete bullet: visits the hits of a sweep nearest first until one blocks, shows its trail
// while it flies and lingers ReleaseDelay seconds after it stops.
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/VFXData/VFXContext.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

namespace Core::Projectile {

class SimpleProjectile : public ProjectileEntity {
public:
    void OnHitTarget(std::span<const Engine::Physics::RaycastHit> targets, int hitCount, Entity::EntityContext* source,
                     bool& isBlocking, Engine::Physics::RaycastHit& hit) override;
    /// Returns the view at once, or after ReleaseDelay seconds of game time.
    void Release() override;
    /// Hides the view while violence is off and restarts the trail.
    void OnRent() override;

    static void Reflect(Engine::TypeBuilder<SimpleProjectile>& b);

protected:
    /// Waits ReleaseDelay seconds (ended when the view is destroyed), stops the trail and returns the view.
    void ReleaseDelayed();

    /// The trail effect; empty for none.
    Engine::Handle<::VFXData::VFXContext> _particle;

private:
    Engine::Async::Task<void> ReleaseAfter(float seconds, Engine::CancellationToken token);
};

} // namespace Core::Projectile
