#pragma once
// Flies the bullets that firearms and explosions create.
#include "Scripts/Core/Projectile/ProjectileCreationData.h"
#include "Scripts/Core/Projectile/ProjectileLink.h"

#include <memory>

namespace Core::Projectile {

class IProjectileService {
public:
    virtual ~IProjectileService() = default;
    /// Rents a view of the record's key and starts flying it; nothing for a key the factory lacks.
    virtual void CreateProjectile(const ProjectileCreationData& creationData) = 0;
    /// Queues the bullet for release at the end of the next physics step; a queued bullet is ignored.
    virtual void ReleaseProjectile(const std::shared_ptr<ProjectileLink>& projectileLink) = 0;
};

} // namespace Core::Projectile
