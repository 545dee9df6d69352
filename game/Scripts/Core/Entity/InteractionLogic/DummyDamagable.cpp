/*
 * Tips a transform over on a frontal hit and raises it after a delay. OnHit leads to Fall, which
 * starts the downward turn and a detached wait that ends in StandUp. Both turns go through TurnTo
 * and share one tween handle, so a new turn replaces a running one.
 */
#include "Scripts/Core/Entity/InteractionLogic/DummyDamagable.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"

namespace Core::Entity::InteractionLogic {

void DummyDamagable::Start() {
    if (Engine::Transform* falling = _fallingTransform.Get()) _initRot = falling->LocalRotation();
    _targetRot = Engine::Math::Euler(_fallRotate);
}

void DummyDamagable::OnHit(const InteractionCallMeta& meta) {
    Engine::Transform* falling = _fallingTransform.Get();
    // For unit vectors, 0.6 accepts hits within about 53 degrees of the forward axis.
    if (falling && glm::dot(meta.Normal, falling->Forward()) > FRONT_DOT) Fall();
}

void DummyDamagable::Fall() {
    if (_isFall) return;
    _isFall = true;
    TurnTo(_targetRot);
    // The wait starts along with the turn, so of the 3 s about 2.7 are spent lying still.
    StandUpLater().Forget();
}

void DummyDamagable::StandUp() {
    _isFall = false;
    TurnTo(_initRot);
}

Engine::Async::Task<void> DummyDamagable::StandUpLater() {
    co_await Engine::Async::Delay(LIE_TIME_MS / 1000.0, DestroyToken());
    StandUp();
}

void DummyDamagable::TurnTo(const Engine::Quaternion& rotation) {
    Engine::Transform* falling = _fallingTransform.Get();
    if (!falling) return;
    // Without this, two tweens would write the same rotation.
    _turn.Kill();
    const Engine::Quaternion from = falling->LocalRotation();
    // The tween captures a handle, not the raw pointer, and checks it at each step, as the
    // transform may go in mid-turn.
    Engine::Handle<Engine::Transform> target = falling;
    _turn = Engine::Tween::Tweens::FromTo(0.0f, 1.0f, TURN_TIME, [target, from, rotation](float t) {
                if (Engine::Transform* tr = target.Get()) tr->SetLocalRotation(glm::slerp(from, rotation, t));
            }).SetLink(DestroyToken());
}

void DummyDamagable::Reflect(Engine::TypeBuilder<DummyDamagable>& b) {
    b.Base<EnviromentProjectileInteraction>()
        .Field("_fallingTransform", &DummyDamagable::_fallingTransform)
        .Field("_fallRotate", &DummyDamagable::_fallRotate);
}

} // namespace Core::Entity::InteractionLogic
