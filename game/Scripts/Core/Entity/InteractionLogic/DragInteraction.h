#pragma once
// The handle the physics tool grabs: a scene component on a prop, a limb or a charge that names the
// rigid body to carry. While held, each physics step drives that body so the point that was grabbed
// follows the hold point in front of the camera, and turns it upright.
//
// Drive (per physics step of length dt, body of mass m, velocity v, grab offset o):
//   wanted = (target - (position - o)) * FollowGain, at most MaxSpeed long;
//   impulse = m * (wanted - v), at most m * MaxAcceleration * dt long.
// The speed cap keeps a body that is pressed into a wall or the floor from gathering speed the
// contact solver then has to absorb (the target can lie 100 m inside the wall); the impulse cap keeps
// a held limb from yanking the ragdoll joints apart in one step. Held bodies switch to continuous
// collision so a capped 25 m/s (0.5 m per 0.02 s step) cannot tunnel through thin floors.
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionResultMeta.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace Outline {
class OutlineHighLight;
}

namespace Core::Entity::InteractionLogic {

/// Told when the held thing's object is destroyed.
class IDestroyListener {
public:
    virtual ~IDestroyListener() = default;
    virtual void Release() = 0;
};

/// The limits of the hold drive (content: the drag service's data asset).
struct DragDrive {
    /// Per second: the grabbed point closes this share of its distance to the target each second.
    float FollowGain = 10;
    /// m/s: the fastest the drive moves a held body.
    float MaxSpeed = 25;
    /// m/s²: the largest velocity change per second the drive gives (times the mass: its force).
    float MaxAcceleration = 250;
    /// Degrees per second the body turns towards upright.
    float TurnSpeed = 50;

    static void Reflect(Engine::TypeBuilder<DragDrive>& b);
};

class DragInteraction : public AbstractMonoInteraction {
public:
    DragInteraction() = default;
    /// Copies the designer fields; hold state, listener and recorded mode belong to one instance.
    DragInteraction(const DragInteraction& other);

    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// Finds the rigid body when the template left it unset and records its collision mode.
    virtual void InitRb();
    virtual void InitOutline();
    /// Remembers the grab offset from `refPoint` and switches the body to continuous collision.
    virtual void OnBeginDrag(const Engine::Vector3& refPoint);
    /// Forgets the offset and the listener; restores the recorded collision mode.
    virtual void OnEndDrag();
    virtual void EnableOutline();
    virtual void DisableOutline();
    /// One step of the hold drive (see the top of this file).
    virtual void Drag(const Engine::Vector3& targetPos, const Engine::Quaternion& targetRotation, float deltaTime,
                      const DragDrive& drive);
    /// Who is told when this object goes; null forgets.
    void AttachInteractor(IDestroyListener* listener) { _destroyListener = listener; }
    /// Forgets `listener` when it is the one attached (a holder that lets go must not be called later).
    void DetachInteractor(const IDestroyListener* listener) {
        if (_destroyListener == listener) _destroyListener = nullptr;
    }

    Engine::Physics::Rigidbody* Rigidbody() const { return TargetRigidbody.Get(); }
    /// Body position minus the hold point at the grab.
    const Engine::Vector3& Offset() const { return _offset; }
    /// The collision mode restored at the end of a hold.
    Engine::Physics::CollisionDetectionMode DetectionMode() const { return _detectionMode; }

    static void Reflect(Engine::TypeBuilder<DragInteraction>& b);

    Engine::Handle<Engine::Physics::Rigidbody> TargetRigidbody;
    Engine::Handle<Outline::OutlineHighLight> OutlineHigh;

protected:
    void Start() override;
    void OnDestroy() override;

    Engine::Vector3 _offset{0};
    Engine::Physics::CollisionDetectionMode _detectionMode = Engine::Physics::CollisionDetectionMode::Discrete;
    IDestroyListener* _destroyListener = nullptr;
};

} // namespace Core::Entity::InteractionLogic
