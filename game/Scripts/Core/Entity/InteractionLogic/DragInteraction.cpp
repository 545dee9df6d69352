/*
 * Carries a grabbed rigid body by setting its rotation and giving it one capped impulse per step.
 * Start prepares the outline and records the body's collision mode; OnBeginDrag then stores the
 * grab offset, Drag runs each step against it, and OnEndDrag puts the recorded mode back. The
 * holder attaches itself as listener, so that it hears when the object is destroyed in mid-hold.
 */
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"

#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"

#include "engine/rigging/RigMath.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Core::Entity::InteractionLogic {

namespace {

/// `from` turned towards `to` by at most `maxDegrees`; `to` once within that step or equal.
Engine::Quaternion RotateTowards(const Engine::Quaternion& from, const Engine::Quaternion& to, float maxDegrees) {
    // The absolute value is needed because q and -q are the same rotation. Further apart, the step
    // is a share of the angle: 90 degrees with a limit of 1 gives slerp 1/90.
    if (std::abs(glm::dot(from, to)) > 0.999999f) return to;
    const float angle = Engine::Math::Angle(from, to);
    if (angle <= maxDegrees) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// Shortens but keeps the direction: a length of 50 with a limit of 25 is halved.
Engine::Vector3 ClampLength(const Engine::Vector3& v, float maxLength) {
    const float length = Engine::Math::Magnitude(v);
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

} // namespace

void DragDrive::Reflect(Engine::TypeBuilder<DragDrive>& b) {
    b.Field("FollowGain", &DragDrive::FollowGain)
        .Field("MaxSpeed", &DragDrive::MaxSpeed)
        .Field("MaxAcceleration", &DragDrive::MaxAcceleration)
        .Field("TurnSpeed", &DragDrive::TurnSpeed);
}

// Members missing from this list take their in-class defaults: zero offset, discrete mode, no
// listener. A new designer field has to be added here by hand, or copies lose it.
DragInteraction::DragInteraction(const DragInteraction& other)
    : AbstractMonoInteraction(other), TargetRigidbody(other.TargetRigidbody), OutlineHigh(other.OutlineHigh) {}

InteractionResultMeta DragInteraction::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    return visiter.Accept(*this, meta);
}

void DragInteraction::Start() {
    InitOutline();
    InitRb();
}

void DragInteraction::InitRb() {
    if (!TargetRigidbody) TargetRigidbody = GetComponent<Engine::Physics::Rigidbody>();
    // Recorded for a template-set body as well, so a continuous body is not left discrete after a hold.
    if (auto* body = TargetRigidbody.Get()) _detectionMode = body->CollisionDetection();
}

void DragInteraction::InitOutline() {
    if (auto* outline = OutlineHigh.Get()) outline->Init();
}

void DragInteraction::OnBeginDrag(const Engine::Vector3& refPoint) {
    auto* body = TargetRigidbody.Get();
    if (!body) return;
    // World-space offset; Drag subtracts it from the position to get the grabbed point back.
    _offset = body->Position() - refPoint;
    body->SetCollisionDetection(Engine::Physics::CollisionDetectionMode::Continuous);
}

void DragInteraction::OnEndDrag() {
    _offset = Engine::Vector3(0);
    _destroyListener = nullptr;
    // The offset and listener are cleared even when the body is already gone; only this restore
    // needs it.
    if (auto* body = TargetRigidbody.Get()) body->SetCollisionDetection(_detectionMode);
}

void DragInteraction::EnableOutline() {
    if (auto* outline = OutlineHigh.Get()) outline->Enable();
}

void DragInteraction::DisableOutline() {
    if (auto* outline = OutlineHigh.Get()) outline->Disable();
}

void DragInteraction::Drag(const Engine::Vector3& targetPos, const Engine::Quaternion& targetRotation, float deltaTime,
                           const DragDrive& drive) {
    auto* body = TargetRigidbody.Get();
    if (!body || body->IsKinematic()) return;
    body->SetAngularVelocity(Engine::Vector3(0));
    body->SetRotation(RotateTowards(body->Rotation(), targetRotation, drive.TurnSpeed * deltaTime));
    const Engine::Vector3 grabbed = body->Position() - _offset;
    // With the default drive and a 0.02 s step, a body at rest 1 m from its target wants 10 m/s,
    // but the change is cut to 250 * 0.02 = 5 m/s. From 4 m away the wanted 40 m/s is first cut to
    // 25.
    const Engine::Vector3 wanted = ClampLength((targetPos - grabbed) * drive.FollowGain, drive.MaxSpeed);
    const Engine::Vector3 change = ClampLength(wanted - body->Velocity(), drive.MaxAcceleration * deltaTime);
    body->AddForce(change * body->Mass(), Engine::Physics::ForceMode::Impulse);
}

void DragInteraction::OnDestroy() {
    if (IDestroyListener* listener = _destroyListener) {
        // Cleared before the call, so a Release that comes back into this object finds no listener
        // left.
        _destroyListener = nullptr;
        listener->Release();
    }
}

void DragInteraction::Reflect(Engine::TypeBuilder<DragInteraction>& b) {
    b.Base<AbstractMonoInteraction>()
        .Field("TargetRigidbody", &DragInteraction::TargetRigidbody)
        .Field("OutlineHigh", &DragInteraction::OutlineHigh);
}

} // namespace Core::Entity::InteractionLogic
