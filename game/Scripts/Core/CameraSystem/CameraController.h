#pragma once
// A camera of the rig: a virtual camera whose pan/tilt aim reads its look axes from this controller,
// and a follow point that the virtual camera follows. The camera service moves the follow point onto
// the followed entity and makes one controller live at a time (priority 10; the other −1).
//
// Look axes: 0 "Mouse X" and 1 "Mouse Y", each × the look sensitivity; 2 "Scroll Wheel" unscaled.
#include "Scripts/Core/Entity/ICameraTargetEntity.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/camera/IAxisInputProvider.h"
#include "engine/camera/PanTiltAim.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <vector>

namespace Core::Entity {
class LifeEntity;
}

namespace Core::CameraSystem {

class CameraController : public Engine::Component, public Engine::Cameras::IAxisInputProvider {
public:
    /// Priority of the live controller; the other sits at INACTIVE_PRIORITY.
    static constexpr int ACTIVE_PRIORITY = 10;
    static constexpr int INACTIVE_PRIORITY = -1;
    /// Metres behind the followed root (against the camera's forward axis) where the audio listener sits.
    static constexpr float LISTENER_BACK_OFFSET = 2.5f;

    CameraController() = default;
    /// Copies the designer links; target, tween and listener belong to one instance.
    CameraController(const CameraController& other)
        : Engine::Component(other), _camTarget(other._camTarget), _optiqaVirtualCamera(other._optiqaVirtualCamera) {}

    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Takes the pan/tilt aim of the virtual camera and becomes the input of its two axes.
    void Init();
    void SetAudioListener(Engine::Transform* listener) { _audioListener = listener; }
    /// Tweens the lens field of view to `amout` over `duration` seconds, replacing a running one.
    void SetFov(float amout, float duration);
    /// Throws ArgumentException "Axis exception <axis>" for an axis other than 0, 1 or 2.
    float GetAxisValue(int axis) override;
    /// Without a target nothing; else the follow point goes to the target's camera root while the
    /// target is active (or when `force`), and stays at the last such place otherwise.
    void UpdateFollowPos(bool force);
    /// Follows `target` (null follows nothing), then OnSetFollowTarget.
    void SetFollowTarget(Entity::LifeEntity* target);
    /// Live (ACTIVE_PRIORITY) or not (INACTIVE_PRIORITY).
    void SetVCamActive(bool state);

    Engine::Transform* CameraTarget() const { return _camTarget.Get(); }
    Engine::Cameras::VirtualCamera* OptiqaVCam() const { return _optiqaVirtualCamera.Get(); }
    Engine::Cameras::PanTiltAim* OptiqaPov() const { return _optiqaPov.Get(); }
    /// The followed entity; null when none or once its object is gone.
    Entity::LifeEntity* CameraTargetEntity() const { return _currentEntityTarget.Get(); }
    /// The multiplier of the two look axes.
    float Sensetivity() const { return _sensetivity; }
    /// Handlers run after each follow-point update.
    std::vector<std::function<void()>> OnPosUpdate;

    static void Reflect(Engine::TypeBuilder<CameraController>& b);

protected:
    virtual void UpdateAudioListener();
    virtual void OnSetFollowTarget() = 0;
    virtual void OnSetActive(bool state) {}

    Engine::Handle<Engine::Transform> _audioListener;
    float _sensetivity = 1;
    Engine::Tween::TweenHandle _fovTween;

private:
    Engine::Handle<Engine::Transform> _camTarget;
    Engine::Handle<Engine::Cameras::VirtualCamera> _optiqaVirtualCamera;
    Engine::Handle<Engine::Cameras::PanTiltAim> _optiqaPov;
    Engine::Vector3 _lastPos{0};
    std::shared_ptr<Services::Input::IInputService> _inputService;
    /// A handle, so a destroyed entity reads as absent.
    Engine::Handle<Entity::LifeEntity> _currentEntityTarget;
};

} // namespace Core::CameraSystem
