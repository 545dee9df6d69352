#pragma once
// A target dummy: a bullet on its front tips it over, and it stands up again by itself.
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace Core::Entity::InteractionLogic {

class DummyDamagable final : public EnviromentProjectileInteraction {
public:
    /// Seconds of each turn, down or up.
    static constexpr float TURN_TIME = 0.3f;
    /// Milliseconds of game time a fallen dummy lies before it stands up.
    static constexpr int LIE_TIME_MS = 3000;
    /// Least dot of the hit normal with the dummy's forward that counts as a hit on its front.
    static constexpr float FRONT_DOT = 0.6f;

    void Start() override;
    /// Falls when hit on its front.
    void OnHit(const InteractionCallMeta& meta) override;
    /// Tips over (ignored while fallen) and stands up again after the lie time.
    void Fall();
    /// Turns back to standing now.
    void StandUp();

    bool IsFallen() const { return _isFall; }

    static void Reflect(Engine::TypeBuilder<DummyDamagable>& b);

private:
    void TurnTo(const Engine::Quaternion& rotation);
    Engine::Async::Task<void> StandUpLater();

    Engine::Handle<Engine::Transform> _fallingTransform;
    /// The fallen local rotation as Euler angles, degrees.
    Engine::Vector3 _fallRotate{90, 0, 0};
    Engine::Quaternion _initRot = Engine::Math::Identity();
    Engine::Quaternion _targetRot = Engine::Math::Identity();
    bool _isFall = false;
    Engine::Tween::TweenHandle _turn;
};

} // namespace Core::Entity::InteractionLogic
