#pragma once
// Turns the player's named touch inputs into the one shared PlayerInputDto record: sticks and held
// buttons into its fields, presses and releases into its events. A singleton of the play scene.
#include "Scripts/Core/InputSystem/PlayerInputDto.h"
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"

#include <memory>

namespace Core::InputSystem {

class IPlayerInputProvider {
public:
    virtual ~IPlayerInputProvider() = default;
    /// The shared record; the same instance for the provider's whole life.
    virtual std::shared_ptr<PlayerInputDto> PlayerInput() const = 0;
};

class PlayerInputProvider
    : public Engine::Di::Implements<IPlayerInputProvider, Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    explicit PlayerInputProvider(std::shared_ptr<Services::Input::IInputService> inputService);

    std::shared_ptr<PlayerInputDto> PlayerInput() const override { return _playerInput; }
    /// Binds every input to the record.
    void Initialize() override;
    /// Ends every binding and the held-action stream.
    void Dispose() override;

private:
    void BindSticks();
    void BindButtons();
    void BindActions();
    /// Raises OnMoveDown when the raw stick leaves rest after having been at rest.
    void OnMoveRaw(const Engine::Vector2& value);

    std::shared_ptr<Services::Input::IInputService> _inputService;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    std::shared_ptr<PlayerInputDto> _playerInput;
    std::shared_ptr<Engine::Rx::ReactiveCommand<ActionHeld>> _onActionGet;
    bool _moveStarted = false;
};

} // namespace Core::InputSystem
