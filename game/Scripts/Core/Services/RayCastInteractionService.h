#pragma once
// The crosshair ray: cast once per frame in the late tick from the camera along its forward axis,
// starting PlaneDist in front of it, over RAY_LENGTH against the interaction layers. Its hit, point and
// normal are what aiming, spawning, throwing and the physics tool read; during a frame's physics steps
// and per-frame callbacks they are the previous frame's. The ray starts past the followed body: in
// third person 0.5 beyond the plane through the body's camera root (updated whenever the third-person
// camera moves), in first person 0.5 ahead of the camera. With no followed body the plane distance
// stays what it was. Sphere-cast visits run along the same ray.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionResultMeta.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/physics/RaycastHit.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Core::Services {

class IRayCastService {
public:
    virtual ~IRayCastService() = default;
    /// This frame's crosshair hit; no collider on a miss.
    virtual const Engine::Physics::RaycastHit& CurrentHit() const = 0;
    /// The hit record, republished when the hit distance changes (the empty record on a miss).
    virtual const Engine::Rx::IReadOnlyReactiveProperty<Engine::Physics::RaycastHit>& CurrentHitObservable() const = 0;
    /// Executed on each frame whose ray hits nothing.
    virtual Engine::Rx::ReactiveCommand<>& OnHitMiss() = 0;
    /// The hit point; RAY_LENGTH ahead of the camera on a miss.
    virtual Engine::Vector3 CurrentHitPoint() const = 0;
    virtual Engine::Vector3 RayPosition() const = 0;
    /// The camera's forward axis.
    virtual Engine::Vector3 RayDir() const = 0;
    /// Distance from the camera to the ray's start.
    virtual float PlaneDist() const = 0;
    /// The hit normal; up on a miss.
    virtual Engine::Vector3 CurrentNormal() const = 0;
    virtual void SetCurrentNormal(const Engine::Vector3& normal) = 0;
    /// Visits the current hit's provider with `visiter`; nothing on a miss.
    virtual void RayInteract(Entity::InteractionLogic::IInteractorVisiter& visiter) = 0;
    /// Sphere-casts the crosshair ray (at most SPHERE_HITS hits) and visits what it meets, skipping `selfUid`.
    virtual void SphereCastRayInteract(float radius, bool onlyUniq,
                                       Entity::InteractionLogic::IInteractorVisiter& visiter, float distance,
                                       std::uint32_t selfUid) = 0;
};

class RayCastInteractionService final
    : public Engine::Di::Implements<IRayCastService, Engine::Di::IStartable, Engine::Di::ILateTickable,
                                    Engine::Di::IDisposable> {
public:
    static constexpr float RAY_LENGTH = 100;
    /// How far past the followed body's plane (third person) or ahead of the camera (first person) the ray starts.
    static constexpr float PLANE_OFFSET = 0.5f;
    static constexpr std::size_t SPHERE_HITS = 32;

    explicit RayCastInteractionService(std::shared_ptr<CameraSystem::ICameraService> cameraService);

    /// Takes the camera transform and follows the view and the third-person camera's moves.
    void Start() override;
    /// Casts the frame's crosshair ray.
    void LateTick() override;
    void Dispose() override;

    const Engine::Physics::RaycastHit& CurrentHit() const override { return _currentHit; }
    const Engine::Rx::IReadOnlyReactiveProperty<Engine::Physics::RaycastHit>& CurrentHitObservable() const override {
        return _currentHitObservable;
    }
    Engine::Rx::ReactiveCommand<>& OnHitMiss() override { return _onHitMiss; }
    Engine::Vector3 CurrentHitPoint() const override { return _hitPoint; }
    Engine::Vector3 RayPosition() const override { return _rayPosition; }
    Engine::Vector3 RayDir() const override { return _rayDir; }
    float PlaneDist() const override { return _planeDist; }
    Engine::Vector3 CurrentNormal() const override { return _currentNormal; }
    void SetCurrentNormal(const Engine::Vector3& normal) override { _currentNormal = normal; }
    void RayInteract(Entity::InteractionLogic::IInteractorVisiter& visiter) override;
    void SphereCastRayInteract(float radius, bool onlyUniq, Entity::InteractionLogic::IInteractorVisiter& visiter,
                               float distance, std::uint32_t selfUid) override;

    /// The plane through the followed body's camera root, + PLANE_OFFSET; unchanged with no followed body.
    void UpdatePlaneTpv();

private:
    void UpdateRay();
    void ChangePlane(bool isThirdPerson);

    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Handle<Engine::Transform> _cameraTransform;
    Engine::Physics::RaycastHit _currentHit;
    Engine::Rx::ReactiveProperty<Engine::Physics::RaycastHit> _currentHitObservable;
    Engine::Rx::ReactiveCommand<> _onHitMiss;
    std::array<Engine::Physics::RaycastHit, SPHERE_HITS> _sphereHits{};
    Engine::Vector3 _hitPoint{0};
    Engine::Vector3 _rayPosition{0};
    Engine::Vector3 _rayDir{0, 0, 1};
    float _planeDist = 1;
    Engine::Vector3 _currentNormal{0, 1, 0};
};

} // namespace Core::Services
