#pragma once
// The player's controller: the one object through which the player drives whichever body they play.
// It lives as long as the play scene; bodies come and go. Its movement, aim and item routing join
// it with the player control.
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::InputSystem {
struct PlayerInputDto;
}

namespace Core::Entity::Characters::Adapters {

class PlayerCharacterAdapter : public BaseCharacterAdapter {
public:
    /// Keeps the transform of the camera that the player looks through.
    void BindMainCameraTransform(Engine::Transform* mainCamera) { _mainCameraTransform = mainCamera; }
    /// Keeps the player's input record, shared with the input provider for the controller's whole life.
    void BindPlayerInput(std::shared_ptr<InputSystem::PlayerInputDto> dto) { _inputDto = std::move(dto); }

    Engine::Transform* MainCameraTransform() const { return _mainCameraTransform.Get(); }
    const std::shared_ptr<InputSystem::PlayerInputDto>& InputDto() const { return _inputDto; }

    static void Reflect(Engine::TypeBuilder<PlayerCharacterAdapter>& b) { b.Base<BaseCharacterAdapter>(); }

private:
    Engine::Handle<Engine::Transform> _mainCameraTransform;
    std::shared_ptr<InputSystem::PlayerInputDto> _inputDto;
};

} // namespace Core::Entity::Characters::Adapters
