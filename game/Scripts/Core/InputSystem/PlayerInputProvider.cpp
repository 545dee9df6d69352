/*
 * Subscribes to the input service's named axes and buttons and passes what arrives on to one
 * shared record, as field values or as raised events. The constructor makes the record, Initialize
 * makes the bindings and Dispose ends them all through one composite. Held action buttons take a
 * longer way, through a reactive command whose stream is published in the record.
 */
#include "Scripts/Core/InputSystem/PlayerInputProvider.h"

#include "Scripts/Utils/Constants/InputConsts.h"

#include "engine/core/Errors.h"
#include "engine/rx/AddTo.h"

namespace Core::InputSystem {
namespace {

using Actions::ActionKey;
using Services::Input::InputKeyType;
using Utils::Constants::InputConsts;

// The press, release and held bindings all loop over this list, so a key left out of it would
// raise none of the three.
constexpr ActionKey ACTION_KEYS[] = {ActionKey::MainAction, ActionKey::ActionOne, ActionKey::ActionTwo,
                                     ActionKey::ActionThird};

/// The engine's approximate vector equality: squared length of the difference below 1e-10.
bool ApproximatelyZero(const Engine::Vector2& v) { return glm::dot(v, v) < 1e-10f; }

} // namespace

PlayerInputProvider::PlayerInputProvider(std::shared_ptr<Services::Input::IInputService> inputService)
    : _inputService(std::move(inputService)), _playerInput(std::make_shared<PlayerInputDto>()) {
    // Refused here because the Bind methods dereference the service without a test of their own.
    if (!_inputService) throw Engine::ArgumentNullException("inputService");
}

void PlayerInputProvider::Initialize() {
    BindSticks();
    BindButtons();
    BindActions();
}

void PlayerInputProvider::BindSticks() {
    auto& input = *_inputService;
    // The lambdas capture this plain pointer and do not keep the record alive, so the
    // subscriptions must end before the record goes.
    PlayerInputDto* record = _playerInput.get();
    Engine::Rx::AddTo(input.ObserveGetAxis2D(InputConsts::HORIZONTAL, InputConsts::VERTICAL)
                          .Subscribe([record](const Engine::Vector2& v) { record->Move = v; }),
                      _compositeDisposable);
    Engine::Rx::AddTo(input.ObserveGetAxis2D(InputConsts::MOUSE_X, InputConsts::MOUSE_Y)
                          .Subscribe([record](const Engine::Vector2& v) { record->Look = v; }),
                      _compositeDisposable);
    Engine::Rx::AddTo(input.ObserveGetAxis2DRaw(InputConsts::HORIZONTAL, InputConsts::VERTICAL)
                          .Subscribe([this](const Engine::Vector2& v) { OnMoveRaw(v); }),
                      _compositeDisposable);
}

void PlayerInputProvider::BindButtons() {
    auto& input = *_inputService;
    PlayerInputDto* record = _playerInput.get();
    Engine::Rx::AddTo(
        input.ObserveGetButton(InputConsts::SPRINT).Subscribe([record](bool held) { record->Sprint = held; }),
        _compositeDisposable);
    Engine::Rx::AddTo(input.ObserveGetButtonDown(InputConsts::JUMP).Subscribe([record] {
        record->Jump = true;
        record->OnJumpDown.Invoke();
    }),
                      _compositeDisposable);
    Engine::Rx::AddTo(input.ObserveGetButtonDown(InputConsts::AIM).Subscribe([record] { record->OnAimDown.Invoke(); }),
                      _compositeDisposable);
}

void PlayerInputProvider::BindActions() {
    auto& input = *_inputService;
    PlayerInputDto* record = _playerInput.get();
    for (ActionKey key : ACTION_KEYS)
        Engine::Rx::AddTo(input.ObserveGetButtonDown(InputConsts::ToAxisName(key)).Subscribe([record, key] {
            record->OnAction.Invoke(key, InputKeyType::GetDown);
        }),
                          _compositeDisposable);
    for (ActionKey key : ACTION_KEYS)
        Engine::Rx::AddTo(input.ObserveGetButtonUp(InputConsts::ToAxisName(key)).Subscribe([record, key] {
            record->OnAction.Invoke(key, InputKeyType::GetUp);
        }),
                          _compositeDisposable);

    // The record's stream is replaced here, so consumers should subscribe to OnActionGet after
    // Initialize has run.
    _onActionGet = std::make_shared<Engine::Rx::ReactiveCommand<ActionHeld>>();
    _compositeDisposable.Add(_onActionGet);
    record->OnActionGet = _onActionGet->AsObservable();
    for (ActionKey key : ACTION_KEYS) {
        // A weak reference keeps the subscription from owning the command; once the command is
        // gone, a late held value is dropped.
        std::weak_ptr<Engine::Rx::ReactiveCommand<ActionHeld>> command = _onActionGet;
        Engine::Rx::AddTo(input.ObserveGetButton(InputConsts::ToAxisName(key)).Subscribe([command, key](bool held) {
            if (auto c = command.lock()) c->Execute(ActionHeld{key, held});
        }),
                          _compositeDisposable);
    }
}

void PlayerInputProvider::Dispose() { _compositeDisposable.Dispose(); }

void PlayerInputProvider::OnMoveRaw(const Engine::Vector2& value) {
    // Written before the event below, so an OnMoveDown handler already reads the new stick value.
    _playerInput->MoveRaw = value;
    // Here _moveStarted means "armed by rest". With the values (0,0), (0.3,0), (0.5,0), (0,0), the
    // first arms it, the second raises OnMoveDown and disarms it, the third does nothing and the
    // last arms it again. It starts false, so a stick already pushed at the first value raises
    // nothing until it has rested. Rest is a length below 1e-5, as the test compares squares.
    if (ApproximatelyZero(value)) {
        _moveStarted = true;
    } else if (_moveStarted) {
        _moveStarted = false;
        _playerInput->OnMoveDown.Invoke();
    }
}

} // namespace Core::InputSystem
