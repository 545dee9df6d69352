/*
 * Turns the jet head's two doors with tweens and stops its effects at death. Start records the
 * doors' angles as the closed pose CloseDoors returns to, so it has to run while they are still
 * shut. Opening and closing share TurnDoors, which differs only in the angles it is given.
 */
#include "Scripts/Core/Entity/Head/JetHeadContext.h"

#include "Scripts/Core/Entity/Head/TweenTask.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"

namespace Core::Entity::Head {

namespace {

/// Turns `door` from its local rotation now to the local angles `target` over `time`, ended with `token`.
/// The rotation takes the short way, so a read-back angle of 350 turns to 0 through 10 degrees.
Engine::Tween::TweenHandle TurnDoor(Engine::Transform* door, const Engine::Vector3& target, float time,
                                    const Engine::CancellationToken& token) {
    // A missing door is replaced by an empty delay of the same length, so the task a caller awaits
    // lasts as long as a real turn.
    if (!door) return Engine::Tween::Tweens::DelayedCall(time, [] {}).SetLink(token);
    Engine::Handle<Engine::Transform> handle = door;
    const Engine::Quaternion from = door->LocalRotation();
    const Engine::Quaternion to = Engine::Math::Euler(target);
    return Engine::Tween::Tweens::FromTo(0.0f, 1.0f, time,
                                         [handle, from, to](float t) {
                                             // The door is looked up through its handle at each
                                             // step, since it may be gone before the turn ends.
                                             if (Engine::Transform* d = handle.Get())
                                                 d->SetLocalRotation(glm::slerp(from, to, t));
                                         })
        .SetLink(token);
}

} // namespace

void JetHeadContext::Start() {
    if (Engine::Transform* left = LeftDoor.Get()) _closedRotationLeft = left->LocalEulerAngles();
    if (Engine::Transform* right = RightDoor.Get()) _closedRotationRight = right->LocalEulerAngles();
}

Engine::Async::Task<void> JetHeadContext::OpenDoors() { return TurnDoors(OpenedRotationLeft, OpenedRotationRight); }

Engine::Async::Task<void> JetHeadContext::CloseDoors() { return TurnDoors(_closedRotationLeft, _closedRotationRight); }

Engine::Async::Task<void> JetHeadContext::TurnDoors(const Engine::Vector3& left, const Engine::Vector3& right) {
    // Both doors start together and take DOOR_TIME, so the right door's task stands for the pair.
    TurnDoor(LeftDoor.Get(), left, DOOR_TIME, DestroyToken());
    return ToTask(TurnDoor(RightDoor.Get(), right, DOOR_TIME, DestroyToken()));
}

// The base version is empty, so it is not called.
void JetHeadContext::OnDeath() {
    for (const auto& handle : _fxs)
        if (auto* fx = handle.Get()) fx->Stop();
}

void JetHeadContext::Reflect(Engine::TypeBuilder<JetHeadContext>& b) {
    b.Base<HeadContext>()
        .Field("_fxs", &JetHeadContext::_fxs)
        .Field("LeftDoor", &JetHeadContext::LeftDoor)
        .Field("RightDoor", &JetHeadContext::RightDoor)
        .Field("OpenedRotationLeft", &JetHeadContext::OpenedRotationLeft)
        .Field("OpenedRotationRight", &JetHeadContext::OpenedRotationRight);
}

} // namespace Core::Entity::Head
