#pragma once
// A button that shows in the third-person view while the player aims (Aim or Sniper) and hides
// otherwise; in the first-person view it stays hidden.
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"

#include "engine/rx/IDisposable.h"

#include <memory>

namespace Core::CameraSystem {
class ICameraService;
}

namespace Ui::Sandbox::PlayerInput {

class AimInputActionButton final : public AdditionalInputActionButton {
public:
    void OnContextChanged(Core::Entity::Characters::CharacterContext* context) override;
    /// Follows the player's aim state and the camera view for the button's life.
    void Init() override;
    /// The item can aim.
    bool IsValidAction(Core::Inventory::Items::ItemContext* item) const override;

    /// Takes the camera service besides the touch button.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<AimInputActionButton>& b);

private:
    /// Shown exactly when the view is third person and the aim state is Aim or Sniper.
    void Follow(bool thirdPerson);

    std::shared_ptr<Core::CameraSystem::ICameraService> _cameraService;
    Engine::Handle<Core::Entity::Characters::CharacterContext> _characterContext;
    bool _aiming = false;
};

} // namespace Ui::Sandbox::PlayerInput
