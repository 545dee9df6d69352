/*
 * Casts the crosshair ray in each late tick and keeps the result for others to read or visit.
 * Start takes the camera transform and hooks up the view changes, which only move _planeDist, the
 * distance at which the next ray begins. UpdateRay turns that distance and the camera pose into
 * the hit, point and normal, and RayInteract hands the stored hit to a visitor.
 * SphereCastRayInteract makes its own cast from the camera pose at the time of the call.
 */
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "Scripts/Core/Entity/InteractionLogic/VisiterUtils.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Queries.h"
#include "engine/scene/GameObject.h"

#include <functional>

namespace Core::Services {

namespace {
// Both parameters are taken by value, so the callback and its captures live in the coroutine's
// frame across the wait; a reference to the caller's temporary would dangle.
Engine::Async::Task<void> AfterOneFrame(Engine::CancellationToken token, std::function<void()> then) {
    co_await Engine::Async::NextFrame(token);
    then();
}
} // namespace

RayCastInteractionService::RayCastInteractionService(std::shared_ptr<CameraSystem::ICameraService> cameraService)
    : _cameraService(std::move(cameraService)) {}

void RayCastInteractionService::Start() {
    // Read once: with no brain here the handle stays empty and the ray is not cast. It is set
    // before subscribing, so a value delivered during Subscribe already finds the camera.
    if (Engine::Component* brain = _cameraService->CurrentBrain()) _cameraTransform = &brain->GetTransform();
    _compositeDisposable.Add(
        _cameraService->IsThirdPersonObservable().Subscribe([this](bool third) { ChangePlane(third); }));
    if (auto* tpv = _cameraService->TpvCam()) tpv->OnPosUpdate.push_back([this] { UpdatePlaneTpv(); });
}

void RayCastInteractionService::LateTick() { UpdateRay(); }

void RayCastInteractionService::UpdateRay() {
    Engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    const Engine::Vector3 forward = camera->Rotation() * Engine::Math::Forward;
    const Engine::Vector3 origin = camera->Position();
    _rayPosition = origin + forward * _planeDist;
    _rayDir = forward;
    Engine::Physics::RaycastHit hit;
    if (Engine::Physics::Raycast(_rayPosition, Engine::Math::Normalize(forward), hit, RAY_LENGTH,
                                 Utils::Constants::LayerMasks::InteractionMask())) {
        _currentHit = hit;
        _hitPoint = hit.Point;
        _currentNormal = hit.Normal;
        // _currentHit is refreshed on each hit, but a steady view of a still surface keeps the
        // same distance and publishes nothing more.
        if (!_currentHitObservable.HasValue() || _currentHitObservable.Value().Distance != hit.Distance)
            _currentHitObservable.SetValueAndForceNotify(hit);
        return;
    }
    // Measured from the camera, not from the ray's start: with _planeDist 4.5 the cast reaches
    // 104.5 ahead, while the miss point lies 100 ahead.
    _hitPoint = origin + forward * RAY_LENGTH;
    _currentNormal = Engine::Math::Up;
    _currentHit = {};
    // The empty record goes out once, on a first miss or when a hit turns into a miss, while
    // _onHitMiss runs on each missed frame.
    if (!_currentHitObservable.HasValue() || _currentHitObservable.Value().Collider)
        _currentHitObservable.SetValueAndForceNotify({});
    _onHitMiss.Execute();
}

void RayCastInteractionService::UpdatePlaneTpv() {
    Engine::Transform* camera = _cameraTransform.Get();
    CameraSystem::CameraController* current = _cameraService->CurrentCameraController();
    Entity::LifeEntity* target = current ? current->CameraTargetEntity() : nullptr;
    Engine::Transform* root = target ? target->CameraTargetRoot() : nullptr;
    // Before the first body, or when none could be made, there is no plane to follow.
    if (!camera || !root) return;
    const Engine::Vector3 forward = camera->Rotation() * Engine::Math::Forward;
    // The dot product keeps only the depth along the view: a root 4 ahead and 1 to the side gives
    // 4 + 0.5 = 4.5.
    _planeDist = glm::dot(root->Position() - camera->Position(), forward) + PLANE_OFFSET;
}

void RayCastInteractionService::ChangePlane(bool isThirdPerson) {
    Engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    AfterOneFrame(camera->GetGameObject().DestroyToken(), [this, isThirdPerson] {
        if (isThirdPerson) UpdatePlaneTpv();
        else _planeDist = PLANE_OFFSET;
    }).Forget();
}

void RayCastInteractionService::RayInteract(Entity::InteractionLogic::IInteractorVisiter& visiter) {
    if (_currentHit.Collider) Entity::InteractionLogic::VisiterUtils::RayVisit(_currentHit, visiter);
}

void RayCastInteractionService::SphereCastRayInteract(float radius, bool,
                                                      Entity::InteractionLogic::IInteractorVisiter& visiter,
                                                      float distance, std::uint32_t selfUid) {
    Engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    const Engine::Vector3 forward = camera->Rotation() * Engine::Math::Forward;
    Engine::Cameras::Ray ray{camera->Position() + forward * _planeDist, Engine::Math::Normalize(forward)};
    Entity::InteractionLogic::VisiterUtils::SphereCastVisit(selfUid, ray, radius, _sphereHits, distance, visiter);
}

void RayCastInteractionService::Dispose() {
    _currentHitObservable.Dispose();
    _compositeDisposable.Dispose();
    _onHitMiss.Dispose();
}

} // namespace Core::Services
