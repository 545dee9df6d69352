#pragma once
// Sticks a thrown object to the first body, head, prop or wall it touches (a collider of
// LayerMasks::C4Layers): the rigid body turns kinematic, the object moves to the ray-cast-only layer,
// hangs under the touched collider's transform at the contact point with its up axis along the
// contact's normal, and keeps that local pose every frame, so it rides along with a moving limb. A
// collider-side ISnapListener is told.
//
// The contact callback only notes the first sticking contact; the object sticks at the end of that
// physics step, outside the physics engine's callbacks.
//
// States: free (may stick) -> attached -> detached by a grab (Detach: may not stick) -> free again on
// release (AllowAttach) -> attached at its next sticking contact.
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>

namespace Engine {
class Collider;
}

namespace Core::Inventory::Items {

class SnapObject;

/// A collider-side component told that something stuck to its collider.
class ISnapListener {
public:
    virtual ~ISnapListener() = default;
    virtual void OnSnap(SnapObject& snapObject) = 0;
};

class SnapObject final : public Engine::Component {
public:
    SnapObject() = default;
    /// A copy gets a command of its own and no pending contact.
    SnapObject(const SnapObject& other);

    /// Fires each time the object sticks.
    Engine::Rx::IObservable<Engine::Rx::Unit>& OnAttached();
    /// Frees the object for a grab: back on its start layer, dynamic, the detach sound when it was
    /// stuck; it may not stick again until AllowAttach. Its parent stays.
    void Detach();
    /// Lets the object stick again at its next contact; its collisions become continuous.
    void AllowAttach();

    bool IsAttached() const { return _attached; }
    bool IsAttachAllowed() const { return _allowAttach; }
    /// The local pose kept while stuck.
    const Engine::Vector3& TargetPos() const { return _targetPos; }
    const Engine::Quaternion& TargetRot() const { return _targetRot; }

    /// Reads the rigid body's layer to restore on Detach.
    void Start() override;
    /// While attached, puts the object back at its stuck local pose.
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<SnapObject>& b);

private:
    /// The first sticking contact of a step.
    struct Contact {
        Engine::Handle<Engine::Collider> Collider;
        Engine::Vector3 Point{0};
        Engine::Vector3 Normal{0};
    };

    bool MayAttach() const { return _allowAttach && !_attached; }
    Engine::Async::Task<void> AttachAfterStep();
    void Attach(Engine::Collider& collider, const Engine::Vector3& point, const Engine::Vector3& normal);

    Engine::Handle<Engine::Physics::Rigidbody> _targetRigidbody;
    std::shared_ptr<Engine::Audio::AudioClip> _detachSound;
    bool _attached = false;
    bool _allowAttach = true;
    Engine::Vector3 _targetPos{0};
    Engine::Quaternion _targetRot = Engine::Math::Identity();
    int _startLayer = 0;
    std::unique_ptr<Engine::Rx::ReactiveCommand<>> _onAttached;
    std::optional<Contact> _pending;
};

} // namespace Core::Inventory::Items
