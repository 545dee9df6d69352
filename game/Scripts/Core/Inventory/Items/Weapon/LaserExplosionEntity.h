#pragma once
// A trip mine: no fuse and no touch trigger. Each time its snap object sticks it waits `_armedTime`
// seconds of game time, measures its beam (a ray from `_origin` along its forward, at most
// `_rayLength`, against every layer but the ignore-raycast one), shows the beam's line and arms. Armed,
// it casts the same ray at the end of every physics step and goes off when the beam's length has
// changed by more than TRIP_TOLERANCE: something stepped into it, its end moved away, or the mine itself
// was moved. Any damage that reaches the mine blows it up, armed or not.
#include "Scripts/Core/Inventory/Items/SnapObject.h"
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"

#include "engine/render/LineRenderer.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/Transform.h"

namespace Core::Inventory::Items::Weapon {

class LaserExplosionEntity final : public ExplosionEntity {
public:
    /// Metres the beam may change by before the mine trips.
    static constexpr float TRIP_TOLERANCE = 0.1f;

    /// Any damage sets the mine off.
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;
    /// Ends the subscription to the snap object.
    void OnDestroy() override;

    bool IsArmed() const { return _isArmed; }
    /// The beam's far end, as measured when it armed.
    const Engine::Vector3& EndPoint() const { return _endPoint; }
    /// The beam's length as measured when it armed.
    float RayDistance() const { return _rayDistance; }

    static void Reflect(Engine::TypeBuilder<LaserExplosionEntity>& b);

protected:
    /// Hides the line and arms after each sticking of the snap object.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    void OnContact(int) override {}
    void OnUpdate() override {}

private:
    /// The beam's length now: the hit distance, or `_rayLength` on a miss (`end` its far point).
    float MeasureBeam(Engine::Vector3& end) const;
    Engine::Async::Task<void> ArmAfterDelay(int generation);
    Engine::Async::Task<void> WatchBeam(int generation);

    Engine::Handle<Engine::Render::LineRenderer> _laserLine;
    Engine::Handle<SnapObject> _snapObject;
    Engine::Handle<Engine::Transform> _origin;
    float _armedTime = 0;
    float _rayLength = 1000;
    bool _isArmed = false;
    Engine::Rx::DisposablePtr _disposable;
    Engine::Vector3 _endPoint{0};
    float _rayDistance = 0;
    /// Counts the stickings; a routine of an earlier one gives up.
    int _generation = 0;
};

} // namespace Core::Inventory::Items::Weapon
