/*
 * Arms the mine on a delay and then watches its beam from coroutines. A sticking starts
 * ArmAfterDelay, which stores a reference length and hands over to WatchBeam; both use
 * MeasureBeam, so the later lengths are comparable with the stored one. The two routines share
 * `_generation`: a new sticking raises it, and a routine holding an older number stops at its next
 * check. Damage takes a separate path straight to the explosion.
 */
#include "Scripts/Core/Inventory/Items/Weapon/LaserExplosionEntity.h"

#include "engine/async/Waits.h"
#include "engine/physics/Queries.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"

#include <cmath>

namespace Core::Inventory::Items::Weapon {

namespace {

/// Every layer but the engine's ignore-raycast one.
int BeamMask() {
    const int ignore = Engine::LayerTable::Main().NameToLayer("Ignore Raycast");
    // A negative index means the layer is not defined, and shifting by it would be undefined
    // behaviour, so the mask falls back to every layer. With index 2, 1 << 2 is 4 and the
    // complement clears just that bit.
    return ignore < 0 ? Engine::Physics::ALL_LAYERS : ~(1 << ignore);
}

} // namespace

void LaserExplosionEntity::OnCreated(Engine::Di::IObjectResolver& resolver) {
    ExplosionEntity::OnCreated(resolver);
    if (Engine::Render::LineRenderer* line = _laserLine.Get()) line->SetEnabled(false);
    if (SnapObject* snap = _snapObject.Get())
        _disposable = snap->OnAttached().Subscribe([this] { ArmAfterDelay(++_generation).Forget(); });
}

Engine::Async::Task<void> LaserExplosionEntity::ArmAfterDelay(int generation) {
    _isArmed = false;
    co_await Engine::Async::Delay(_armedTime, DestroyToken());
    // The mine may have been stuck again or blown up during the delay. If it stuck at generation 1
    // and again at 2, the first routine ends here and the second arms it.
    if (generation != _generation || _isExploded) co_return;
    Engine::Transform* origin = _origin.Get();
    if (!origin) co_return;
    _rayDistance = MeasureBeam(_endPoint);
    if (Engine::Render::LineRenderer* line = _laserLine.Get()) {
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        // The end point is measured in world space, so it is converted into the origin's local
        // space before it goes to the line.
        line->SetPosition(1, origin->InverseTransformPoint(_endPoint));
        line->SetEnabled(true);
    }
    _isArmed = true;
    WatchBeam(generation).Forget();
}

Engine::Async::Task<void> LaserExplosionEntity::WatchBeam(int generation) {
    while (_isArmed && !_isExploded && generation == _generation) {
        co_await Engine::Async::WaitForEndOfPhysicsStep(DestroyToken());
        // The loop condition was tested before the wait, so the same state is tested again before
        // casting.
        if (!_isArmed || _isExploded || generation != _generation) co_return;
        Engine::Vector3 end;
        // With a stored length of 4 m, a reading of 3.95 m is tolerated, while 3.5 m or 4.5 m
        // trips the mine.
        if (std::abs(MeasureBeam(end) - _rayDistance) > TRIP_TOLERANCE) {
            _isArmed = false;
            ExplosionVFX();
        }
    }
}

float LaserExplosionEntity::MeasureBeam(Engine::Vector3& end) const {
    const Engine::Transform* origin = _origin.Get();
    // Without an origin the stored length is returned, so the difference is zero and the mine does
    // not trip; `end` stays as it was.
    if (!origin) return _rayDistance;
    Engine::Physics::RaycastHit hit;
    if (Engine::Physics::Raycast(origin->Position(), origin->Forward(), hit, _rayLength, BeamMask(),
                                 Engine::Physics::QueryTriggerInteraction::Ignore)) {
        end = hit.Point;
        return hit.Distance;
    }
    end = origin->Position() + origin->Forward() * _rayLength;
    return _rayLength;
}

void LaserExplosionEntity::DoDamage(HealthSystem::DamageArgs&, HealthSystem::DamageType) { ExplosionVFX(); }

void LaserExplosionEntity::OnDestroy() {
    if (_disposable) _disposable->Dispose();
    _disposable.reset();
}

void LaserExplosionEntity::Reflect(Engine::TypeBuilder<LaserExplosionEntity>& b) {
    b.Base<ExplosionEntity>()
        .Field("_laserLine", &LaserExplosionEntity::_laserLine)
        .Field("_snapObject", &LaserExplosionEntity::_snapObject)
        .Field("_origin", &LaserExplosionEntity::_origin)
        .Field("_armedTime", &LaserExplosionEntity::_armedTime)
        .Field("_rayLength", &LaserExplosionEntity::_rayLength);
}

} // namespace Core::Inventory::Items::Weapon
