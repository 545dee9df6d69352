/*
 * Decides the button's visibility from two inputs, the aim state and the camera view. Inject has
 * to supply the camera service before Init, which subscribes to both streams. The aim callback
 * records _aiming, the view callback passes in the new view, and Follow combines the two.
 */
#include "Scripts/Ui/Sandbox/PlayerInput/AimInputActionButton.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::PlayerInput {

using Core::Entity::Characters::Adapters::AimState;
using Core::Entity::Characters::Adapters::AimStatus;

void AimInputActionButton::OnContextChanged(Core::Entity::Characters::CharacterContext* context) {
    TactylInputActionButton::OnContextChanged(context);
    _characterContext = context;
}

void AimInputActionButton::Init() {
    auto* adapter = PlayerAdapter.Get();
    auto* aim = adapter ? adapter->AimController.Get() : nullptr;
    if (!aim || !aim->TargetAim() || !_cameraService) {
        Engine::Log::Error("HUD button \"" + GetGameObject().Name() +
                           "\": no player aim state or camera to follow; the button stays as it is");
        return;
    }
    // The callbacks hold a handle and a weak pointer, so they neither touch a destroyed button nor
    // keep the camera service alive.
    Engine::Handle<AimInputActionButton> self(this);
    std::weak_ptr<Core::CameraSystem::ICameraService> camera = _cameraService;
    Engine::Rx::AddTo(aim->TargetAim()->Subscribe([self, camera](const AimStatus& status) {
        AimInputActionButton* button = self.Get();
        auto cameraService = camera.lock();
        if (!button || !cameraService) return;
        // Any state but Default counts as aiming. It is recorded in first person too, so that a
        // switch to third person in mid-aim shows the button without waiting for another aim
        // event.
        button->_aiming = status.State != AimState::Default;
        if (cameraService->IsThirdPerson()) button->Follow(true);
    }),
                      DestroyToken());
    Engine::Rx::AddTo(_cameraService->IsThirdPersonObservable().Subscribe([self](bool thirdPerson) {
        if (AimInputActionButton* button = self.Get()) button->Follow(thirdPerson);
    }),
                      DestroyToken());
}

void AimInputActionButton::Follow(bool thirdPerson) {
    // Both conditions are needed: third person without aiming hides the button, and so does aiming
    // in first person.
    if (thirdPerson && _aiming) ShowButton();
    else HideButton();
}

bool AimInputActionButton::IsValidAction(Core::Inventory::Items::ItemContext* item) const {
    return item && item->CanAim;
}

void AimInputActionButton::Inject(Engine::Di::IObjectResolver& resolver) {
    TactylInputActionButton::Inject(resolver);
    // May come back null; Init then logs an error and subscribes to nothing.
    _cameraService = resolver.TryResolve<Core::CameraSystem::ICameraService>();
}

void AimInputActionButton::Reflect(Engine::TypeBuilder<AimInputActionButton>& b) { b.Base<TactylInputActionButton>(); }

} // namespace Ui::Sandbox::PlayerInput
