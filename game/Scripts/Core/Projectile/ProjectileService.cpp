/*
 * Moves bullets in Tick and tests them for hits in FixedTick, each sweep starting where the last
 * one ended. Both walk the same links, so bullets created during a walk wait in _created and join
 * after it, while released ones are only marked and queued. The queue is emptied at the end of
 * FixedTick, the one place where links are erased and views released.
 */
#include "Scripts/Core/Projectile/ProjectileService.h"

#include "Scripts/Core/Entity/InteractionLogic/VisiterUtils.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Queries.h"

#include <algorithm>
#include <span>

namespace Core::Projectile {

namespace {

/// Sets a flag for the length of a walk over the bullets.
class WalkScope {
public:
    explicit WalkScope(bool& flag) : _flag(flag) { _flag = true; }
    // Clears the flag on any way out of the walk. Scopes must not nest, as the inner end would
    // clear it for the outer.
    ~WalkScope() { _flag = false; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    bool& _flag;
};

} // namespace

ProjectileService::ProjectileService(std::shared_ptr<Factory::IProjectileFactory> projectileFactory)
    : _projectileFactory(std::move(projectileFactory)) {}

void ProjectileService::CreateProjectile(const ProjectileCreationData& creationData) {
    ProjectileEntity* view = _projectileFactory->CreateObject(creationData);
    if (!view) return;
    auto link = std::make_shared<ProjectileLink>(creationData);
    link->View = view;
    link->Source = creationData.Source;
    // Direction is not normalised here, so its length scales the speed: direction (0,0,1),
    // velocity 100 and extra (2,0,0) give (2,0,100).
    link->Controller.Velocity = creationData.Direction * creationData.Velocity + creationData.ExtraVelocity;
    link->Controller.Position = link->Controller.PrevPos = creationData.Position;
    link->LifeTime = link->InitialLifeTime = creationData.LifeTime;
    view->SetLink(link);
    // Inserting during a walk could invalidate its iterators, for example when a hit creates a new
    // bullet.
    if (_walking) _created.push_back(std::move(link));
    else _projectileLinks.insert(std::move(link));
}

void ProjectileService::ReleaseProjectile(const std::shared_ptr<ProjectileLink>& projectileLink) {
    if (!projectileLink || projectileLink->Destroyed) return;
    // Marked at once but removed later, so a second call before the removal cannot queue the
    // bullet twice.
    projectileLink->Destroyed = true;
    _toDestroy.push(projectileLink);
}

void ProjectileService::Tick() {
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 gravity = Engine::Physics::PhysicsWorld::Gravity();
    {
        WalkScope walk(_walking);
        for (const auto& link : _projectileLinks) {
            if (link->Destroyed) continue;
            if (link->FrameSkip) {
                link->FrameSkip = false;
                continue;
            }
            link->LifeTime -= dt;
            if (link->LifeTime <= 0) {
                // With the life time full again, damage dealt at release is scaled by 1, not by 0
                // or less.
                link->LifeTime = link->InitialLifeTime;
                ReleaseProjectile(link);
                continue;
            }
            ProjectileEntity* view = link->View.Get();
            if (!view) {
                ReleaseProjectile(link);
                continue;
            }
            ProjectileController& c = link->Controller;
            c.Velocity += gravity * dt * dt * view->BulletWeight * 0.5f;
            const Engine::Vector3 position = c.Position + c.Velocity * dt;
            view->GetTransform().SetPositionAndRotation(
                position, Engine::Math::LookRotation(Engine::Math::Normalize(c.Velocity)));
            c.Position = position;
            link->PosUpdated = true;
        }
    }
    JoinCreated();
}

void ProjectileService::FixedTick() {
    {
        WalkScope walk(_walking);
        for (const auto& link : _projectileLinks) {
            // Several Ticks before one physics step are covered by a single sweep; a step with no
            // move since the last sweep has nothing to test.
            if (!link->PosUpdated) continue;
            link->PosUpdated = false;
            ProjectileEntity* view = link->View.Get();
            // A queued bullet no longer hits anything.
            if (link->Destroyed || !view) continue;
            const int n = RayCastProjectile(*link, *view);
            if (n <= 0) continue;
            bool blocked = false;
            Engine::Physics::RaycastHit hit{};
            view->OnHitTarget(std::span<const Engine::Physics::RaycastHit>(_hits.data(), static_cast<std::size_t>(n)),
                              n, link->Source.Get(), blocked, hit);
            if (!blocked) continue;
            view->OnCollision(*this);
            view->GetTransform().SetPosition(hit.Point);
        }
    }
    JoinCreated();
    while (!_toDestroy.empty()) {
        // Held here so that the link outlives its removal while Release runs. Bullets queued
        // during a Release are handled by this same loop.
        std::shared_ptr<ProjectileLink> link = std::move(_toDestroy.top());
        _toDestroy.pop();
        _projectileLinks.erase(link);
        if (ProjectileEntity* view = link->View.Get()) view->Release();
    }
}

int ProjectileService::RayCastProjectile(ProjectileLink& link, const ProjectileEntity& view) {
    const float radius = view.BulletSphereSize > 0 ? view.BulletSphereSize : ProjectileEntity::DEFAULT_SPHERE_SIZE;
    ProjectileController& c = link.Controller;
    const Engine::Vector3 travelled = c.Position - c.PrevPos;
    const float distance = Engine::Math::Magnitude(travelled);
    // A bullet that has not moved gets a zero direction instead of a division by zero.
    const Engine::Vector3 direction =
        distance > Engine::Math::EPSILON_NORMALIZE ? travelled / distance : Engine::Vector3(0);
    // Reaches twice the distance travelled: a move from 0 to 3 is swept to 6, so a hit can lie
    // ahead of the bullet.
    const int n = Engine::Physics::SphereCastNonAlloc(c.PrevPos, radius, direction, _hits, 2 * distance,
                                                      Utils::Constants::LayerMasks::HitObjectMask());
    // Only the first n entries belong to this sweep, since the buffer is reused for each bullet.
    std::sort(_hits.begin(), _hits.begin() + n, Entity::InteractionLogic::VisiterUtils::Sort());
    c.PrevPos = c.Position;
    return n;
}

void ProjectileService::JoinCreated() {
    for (auto& link : _created) _projectileLinks.insert(std::move(link));
    _created.clear();
}

} // namespace Core::Projectile
