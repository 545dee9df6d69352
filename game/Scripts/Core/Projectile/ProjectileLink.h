#pragma once
// One live bullet as the projectile service flies it.
#include "Scripts/Core/Projectile/ProjectileCreationData.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace Core::Projectile {

class ProjectileEntity;

/// The kinematic state of a bullet.
struct ProjectileController {
    Engine::Vector3 Velocity{0};
    Engine::Vector3 Position{0};
    /// Where the next sweep starts.
    Engine::Vector3 PrevPos{0};
};

class ProjectileLink {
public:
    explicit ProjectileLink(const ProjectileCreationData& creationData) : CreationData(creationData) {}

    ProjectileCreationData CreationData;
    /// The pooled view; empty once its object is destroyed.
    Engine::Handle<ProjectileEntity> View;
    /// The shooter.
    Engine::Handle<Entity::EntityContext> Source;
    ProjectileController Controller;
    /// Seconds left.
    float LifeTime = 0;
    float InitialLifeTime = 0;
    /// The first frame neither ages nor moves the bullet.
    bool FrameSkip = true;
    /// The view has moved since its last sweep.
    bool PosUpdated = false;
    /// Queued for release.
    bool Destroyed = false;
};

} // namespace Core::Projectile
