#pragma once
// Flies every live bullet without physics bodies: each frame it ages the bullet and moves its view
// along a ballistic path; each physics step it sweeps a small sphere over the path just travelled
// and hands the hits, nearest first, to the bullet. Stopped and expired bullets are released at the
// end of the next physics step.
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/Projectile/IProjectileService.h"
#include "Scripts/Core/Projectile/ProjectileLink.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <memory>
#include <stack>
#include <unordered_set>
#include <vector>

namespace Core::Projectile {

class ProjectileService final
    : public Engine::Di::Implements<IProjectileService, Engine::Di::ITickable, Engine::Di::IFixedTickable> {
public:
    /// Hits one sweep considers.
    static constexpr int HIT_BUFFER_SIZE = 16;

    explicit ProjectileService(std::shared_ptr<Factory::IProjectileFactory> projectileFactory);

    /// Bullets made while the service walks its bullets join once the walk is over.
    void CreateProjectile(const ProjectileCreationData& creationData) override;
    void ReleaseProjectile(const std::shared_ptr<ProjectileLink>& projectileLink) override;

    /// Ages and moves every bullet but the new, the queued and the view-less ones.
    void Tick() override;
    /// Sweeps every bullet moved since its last sweep, then releases the queued ones.
    void FixedTick() override;

    /// The live bullets, queued ones included.
    const std::unordered_set<std::shared_ptr<ProjectileLink>>& Links() const { return _projectileLinks; }

private:
    /// Sweeps the path from PrevPos to Position into the buffer, sorted nearest first; moves PrevPos.
    int RayCastProjectile(ProjectileLink& link, const ProjectileEntity& view);
    void JoinCreated();

    std::shared_ptr<Factory::IProjectileFactory> _projectileFactory;
    std::unordered_set<std::shared_ptr<ProjectileLink>> _projectileLinks;
    std::stack<std::shared_ptr<ProjectileLink>> _toDestroy;
    std::vector<std::shared_ptr<ProjectileLink>> _created;
    std::array<Engine::Physics::RaycastHit, HIT_BUFFER_SIZE> _hits{};
    bool _walking = false;
};

} // namespace Core::Projectile
