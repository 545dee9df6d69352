#pragma once
// The third-person camera: a distance-follow body behind the follow point. Its distance is the
// template's plus the followed entity's AdditionalCameraDistance. Aim states tween lens, dampings and
// look speed within AIM_TWEEN_TIME: Aim → 40°, no damping; Sniper → 10°, no damping, a quarter of
// the look speed; Default → the values read at the first frame. Each tween step moves a value the
// share t of its remaining distance, so it lands on the goal at t = 1.
#include "Scripts/Core/CameraSystem/CameraController.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"

#include "engine/camera/DistanceFollowBody.h"
#include "engine/rx/IDisposable.h"

namespace Core::CameraSystem {

class ThirdPersonCameraController final : public CameraController {
public:
    static constexpr float AIM_FOV = 40;
    static constexpr float SNIPER_FOV = 10;
    static constexpr float SNIPER_SENSETIVITY = 0.25f;
    static constexpr float AIM_TWEEN_TIME = 0.5f;

    ThirdPersonCameraController() = default;
    ThirdPersonCameraController(const ThirdPersonCameraController& other) : CameraController(other) {}

    void Start() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<ThirdPersonCameraController>& b) { b.Base<CameraController>(); }

protected:
    void OnSetFollowTarget() override;

private:
    /// The follow body and the values of the first frame (also read on first use before it).
    void ReadBaseValues();
    void OnAim(Entity::Characters::Adapters::AimStatus status);
    /// Moves the dampings and the lens the share `t` toward (damping, fov).
    void Approach(float t, const Engine::Vector2& damping, float fov);

    Engine::Rx::DisposablePtr _disposable;
    Engine::Handle<Engine::Cameras::DistanceFollowBody> _followBody;
    bool _baseRead = false;
    float _baseCameraDistance = 0;
    Engine::Vector2 _damping{0};
    float _fieldOfView = 50;
    Engine::Tween::TweenHandle _motion;
};

} // namespace Core::CameraSystem
