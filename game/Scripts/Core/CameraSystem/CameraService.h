#pragma once
// The camera rig of the play scene: a brain on the real camera that takes its pose from the live
// virtual camera, and a first-person and a third-person CameraController, one live at a time. The
// service builds the rig at initialise (third person, nothing followed), follows the player
// controller's bodies, switches the view on "Camera_Switch" (refusing first person while the followed
// body is dead) and updates the brain by hand after every follow-point move: in the per-frame tick
// and again in the post-late tick. A switch keeps the look angles.
#include "Scripts/Core/CameraSystem/Data/CameraMainData.h"
#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/CameraSystem/ThirdPersonCameraController.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/camera/CameraBrain.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Entity::Characters {
class CharacterContext;
namespace Adapters {
class PlayerCharacterAdapter;
}
} // namespace Core::Entity::Characters

namespace Core::CameraSystem {

class ICameraService {
public:
    virtual ~ICameraService() = default;
    /// The live controller.
    virtual CameraController* CurrentCameraController() const = 0;
    /// The rig's root object.
    virtual Engine::Transform* CameraHolder() const = 0;
    /// The brain on the real camera; its transform is the main camera transform. Null before the rig is built.
    virtual Engine::Component* CurrentBrain() const = 0;
    /// The view: the current value to a new subscriber, then every change.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& IsThirdPersonObservable() const = 0;
    virtual FirstPersonCameraController* FpvCam() const = 0;
    virtual ThirdPersonCameraController* TpvCam() const = 0;
    virtual bool IsThirdPerson() const = 0;
    /// Follows each body the player's controller binds; starts in third person.
    virtual void SetTrackedAdapter(Entity::Characters::Adapters::PlayerCharacterAdapter* adapter) = 0;
    virtual void SetThirdPerson() = 0;
    /// Points both cameras at `target` (null: nothing).
    virtual void SetTrackedTarget(Entity::LifeEntity* target) = 0;
    /// Lens 15° on both cameras, or back to 60° (first person) and 50° (third person), over 0.25 s.
    virtual void SetZoomStatus(bool status) = 0;
};

class CameraService final
    : public Engine::Di::Implements<ICameraService, Engine::Di::IInitializable, Engine::Di::ITickable,
                                    Engine::Di::IPostLateTickable, Engine::Di::IDisposable> {
public:
    static constexpr const char* CAMERA_SWITCH = "Camera_Switch";
    static constexpr const char* HOLDER_NAME = "--- Camera Holder ---";
    static constexpr float ZOOM_FOV = 15;
    static constexpr float FIRST_PERSON_FOV = 60;
    static constexpr float THIRD_PERSON_FOV = 50;
    static constexpr float ZOOM_TIME = 0.25f;

    CameraService(std::shared_ptr<Data::ICameraMainData> cameraMainData,
                  std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                  std::shared_ptr<Services::Input::IInputService> inputService);

    /// Builds the rig in third person and listens to "Camera_Switch".
    void Initialize() override;
    /// The live camera's follow point (unforced), then the brain.
    void Tick() override;
    /// As Tick, after the late callbacks.
    void PostLateTick() override;
    void Dispose() override;

    CameraController* CurrentCameraController() const override { return _currentCameraController.Get(); }
    Engine::Transform* CameraHolder() const override { return _cameraHolder.Get(); }
    Engine::Component* CurrentBrain() const override { return _brain.Get(); }
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& IsThirdPersonObservable() const override {
        return _isThirdPerson;
    }
    FirstPersonCameraController* FpvCam() const override { return _fpvVCam.Get(); }
    ThirdPersonCameraController* TpvCam() const override { return _thirdVCam.Get(); }
    bool IsThirdPerson() const override { return _isThirdPerson.Value(); }
    void SetTrackedAdapter(Entity::Characters::Adapters::PlayerCharacterAdapter* adapter) override;
    void SetThirdPerson() override;
    /// Nothing while the followed body exists and is dead.
    void SetFirstPerson();
    void SetTrackedTarget(Entity::LifeEntity* target) override;
    void SetZoomStatus(bool status) override;
    /// Each "Camera_Switch" press: the other view, then the brain at once.
    void SwitchCamera();

private:
    void InitializeCameras();
    /// A copy of `prefab` under the holder, injected and initialised; null (logged) without a controller of T.
    template <class T>
    T* CreateController(Engine::GameObject* prefab, const char* what);
    /// Steps 2–6 of a view switch onto `target`.
    void SwitchTo(CameraController* target);
    void OnContextChanged(Entity::Characters::CharacterContext* body);
    void UpdateBrain();

    std::shared_ptr<Data::ICameraMainData> _cameraMainData;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<Services::Input::IInputService> _inputService;
    Engine::Rx::ReactiveProperty<bool> _isThirdPerson{false};
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Handle<Engine::Transform> _cameraHolder;
    Engine::Handle<Engine::Cameras::CameraBrain> _brain;
    Engine::Handle<FirstPersonCameraController> _fpvVCam;
    Engine::Handle<ThirdPersonCameraController> _thirdVCam;
    Engine::Handle<Engine::Transform> _audioListener;
    Engine::Handle<Entity::Characters::CharacterContext> _currentContext;
    Engine::Handle<CameraController> _currentCameraController;
};

} // namespace Core::CameraSystem
