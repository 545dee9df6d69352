/*
 * Sticks a thrown object to what it touches and frees it again. A collision leaves one pending
 * contact, a coroutine turns it into an attachment once the physics step ends, and Update then
 * holds the stored local pose each frame. Two flags steer this: sticking needs _allowAttach set
 * and _attached clear, and Detach clears both until AllowAttach opens the way again.
 */
#include "Scripts/Core/Inventory/Items/SnapObject.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/async/Waits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/rigging/RigMath.h"
#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Core::Inventory::Items {

using Utils::Constants::LayerMasks;
using Utils::Constants::Layers;

SnapObject::SnapObject(const SnapObject& other)
    : Component(other), _targetRigidbody(other._targetRigidbody), _detachSound(other._detachSound),
      _attached(other._attached), _allowAttach(other._allowAttach), _targetPos(other._targetPos),
      _targetRot(other._targetRot), _startLayer(other._startLayer) {}

// The command is created on first request, so Attach and OnDestroy both test for null: an object
// nobody subscribed to never has one.
Engine::Rx::IObservable<Engine::Rx::Unit>& SnapObject::OnAttached() {
    if (!_onAttached) _onAttached = std::make_unique<Engine::Rx::ReactiveCommand<>>();
    return *_onAttached;
}

void SnapObject::Start() {
    if (Engine::Physics::Rigidbody* body = _targetRigidbody.Get()) _startLayer = body->GetGameObject().Layer();
}

void SnapObject::Update() {
    if (!_attached) return;
    Engine::Transform& self = GetTransform();
    self.SetLocalPosition(_targetPos);
    self.SetLocalRotation(_targetRot);
}

// The pending contact doubles as a guard: further contacts in the same step are dropped, so one
// coroutine runs at a time and the first contact wins.
void SnapObject::OnCollisionEnter(const Engine::Collision& collision) {
    if (!MayAttach() || _pending || !collision.Collider) return;
    if (!Layers::ContainsLayer(LayerMasks::C4Layers(), collision.Collider->GetGameObject().Layer())) return;
    _pending = Contact{collision.Collider, collision.Point, collision.Normal};
    AttachAfterStep().Forget();
}

Engine::Async::Task<void> SnapObject::AttachAfterStep() {
    co_await Engine::Async::WaitForEndOfPhysicsStep(DestroyToken());
    const Contact contact = *_pending;
    // Cleared before the checks, so a contact that is turned down here does not block later ones.
    // The checks repeat because the collider may have gone, or Detach may have run, during the
    // wait.
    _pending.reset();
    Engine::Collider* collider = contact.Collider.Get();
    if (!collider || collider->IsDestroyRequested() || !MayAttach()) co_return;
    Attach(*collider, contact.Point, contact.Normal);
}

void SnapObject::Attach(Engine::Collider& collider, const Engine::Vector3& point, const Engine::Vector3& normal) {
    // Set before subscribers and the listener run, so they already see the object as attached; its
    // parent and pose still are the old ones at that point.
    _attached = true;
    if (_onAttached) _onAttached->Execute();
    if (Engine::Physics::Rigidbody* body = _targetRigidbody.Get()) {
        // Both velocities are zeroed while the body is still dynamic, before it turns kinematic.
        body->SetVelocity(Engine::Vector3(0));
        body->SetAngularVelocity(Engine::Vector3(0));
        body->SetIsKinematic(true);
    }
    GetGameObject().SetLayer(Layers::RayCastOnlyLayer());
    if (auto* listener = collider.GetComponent<ISnapListener>()) listener->OnSnap(*this);
    Engine::Transform& self = GetTransform();
    self.SetParent(&collider.GetTransform(), true);
    self.SetPositionAndRotation(point, Engine::Rigging::FromToRotation(Engine::Math::Up, normal));
    // Read last, since the local pose depends on both the new parent and the world pose. With an
    // unrotated, unscaled parent at (10, 0, 0) and a contact at (10, 1, 0), _targetPos becomes (0,
    // 1, 0).
    _targetPos = self.LocalPosition();
    _targetRot = self.LocalRotation();
}

void SnapObject::Detach() {
    _allowAttach = false;
    if (Engine::Physics::Rigidbody* body = _targetRigidbody.Get()) {
        body->GetGameObject().SetLayer(_startLayer);
        body->SetIsKinematic(false);
    }
    // Tests _attached, which is therefore cleared only at the end; a grab of an object that was
    // not stuck restores layer and dynamics silently.
    if (_attached && _detachSound) {
        auto* entity = GetGameObject().GetComponent<Entity::EntityContext>();
        if (entity && entity->AudioService()) {
            const Engine::Audio::SoundHandle sound = entity->AudioService()->PlayNonQueue(_detachSound);
            sound.SetSpatialBlend(1);
            sound.SetPosition(GetTransform().Position());
        }
    }
    _attached = false;
}

void SnapObject::AllowAttach() {
    _allowAttach = true;
    if (Engine::Physics::Rigidbody* body = _targetRigidbody.Get())
        body->SetCollisionDetection(Engine::Physics::CollisionDetectionMode::Continuous);
}

void SnapObject::OnDestroy() {
    if (_onAttached) _onAttached->Dispose();
}

void SnapObject::Reflect(Engine::TypeBuilder<SnapObject>& b) {
    b.Field("_targetRigidbody", &SnapObject::_targetRigidbody).Field("_detachSound", &SnapObject::_detachSound);
}

} // namespace Core::Inventory::Items
