/*
 * Turns signals from the drag, spawn and delete services into sounds and a beam. PrepareModel
 * subscribes, and the handlers set flags that the per-frame code reads: _lineStatus lets a beam
 * stay visible, _cancelShootLine tells a running flash to end. LateUpdate draws the drag beams
 * while the FlashLine coroutine draws the short flashes; both use the same line, so a drag beam
 * takes precedence.
 */
#include "Scripts/Core/Inventory/Items/Weapon/GravyGun.h"

#include "Scripts/Core/Services/DeleteItemService.h"
#include "Scripts/Core/Services/DragInteractionService.h"
#include "Scripts/Core/Services/LineDrawService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"

#include "engine/async/Waits.h"
#include "engine/audio/AudioSystem.h"
#include "engine/di/IObjectResolver.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items::Weapon {

void GravyGun::Inject(Engine::Di::IObjectResolver& resolver) {
    ItemContext::Inject(resolver);
    _dragInteraction = resolver.TryResolve<Services::IDragInteractionService>();
    _lineDraw = resolver.TryResolve<Services::ILineDrawService>();
    _rayCastService = resolver.TryResolve<Services::IRayCastService>();
    _spawnItemService = resolver.TryResolve<Ui::Sandbox::SpawnMenu::ISpawnItemService>();
    _deleteItemService = resolver.TryResolve<Services::IDeleteItemService>();
}

void GravyGun::PrepareModel() {
    ItemContext::PrepareModel();
    // Preparing the model again must not subscribe twice, or each feedback would play double. A
    // tool not held by the player returns without setting _inited, so a later call under a player
    // still subscribes.
    if (_inited || !IsPlayerOwned) return;
    _inited = true;
    if (_dragInteraction) {
        Engine::Rx::AddTo(_dragInteraction->InputStatus().Subscribe([this](bool state) { OnInputStatusChange(state); }),
                          _subscriptions);
        Engine::Rx::AddTo(
            _dragInteraction->DragInteractor().DragStatus().Subscribe([this](bool status) { DragChange(status); }),
            _subscriptions);
    }
    if (_spawnItemService)
        Engine::Rx::AddTo(_spawnItemService->ObjectSpawn().Subscribe([this] { OnObjectSpawn(); }), _subscriptions);
    if (_deleteItemService)
        Engine::Rx::AddTo(_deleteItemService->OnObjectDestroy().Subscribe([this] { OnObjectDestroy(); }),
                          _subscriptions);
}

void GravyGun::OnInputStatusChange(bool state) {
    // Stopping first means a repeated true restarts the hum instead of layering a second loop that
    // nothing could stop.
    StopHum();
    ItemModel* model = RuntimeModel();
    if (state && model && model->InteractSound) {
        _audioPlayer = Engine::Audio::AudioSystem::PlayLoop(model->InteractSound, MuzzlePosition(), HUM_VOLUME, 1);
    }
    _hasSound = state;
}

void GravyGun::DragChange(bool status) {
    if (_lineDraw) _lineDraw->DisableLine();
    _lineStatus = status;
}

void GravyGun::OnObjectSpawn() {
    ItemModel* model = RuntimeModel();
    PlayFeedback(model ? model->SpawnSound : nullptr);
}

void GravyGun::OnObjectDestroy() {
    ItemModel* model = RuntimeModel();
    PlayFeedback(model ? model->RemoveSound : nullptr);
}

void GravyGun::PlayFeedback(const std::shared_ptr<Engine::Audio::AudioClip>& clip) {
    // A missing model or clip drops only the sound; the flash still starts.
    if (clip) Engine::Audio::AudioSystem::PlayOneShot(clip, MuzzlePosition(), FEEDBACK_VOLUME, 1);
    StartFlash();
}

void GravyGun::ShootLineOnce() { StartFlash(); }

void GravyGun::StartFlash() {
    // LateUpdate raises this flag even when no flash is running, so a leftover true would end the
    // new flash on its first frame.
    _cancelShootLine = false;
    // Keeps LateUpdate from hiding the line between the frames of the flash.
    _lineStatus = true;
    FlashLine(DestroyToken()).Forget();
}

Engine::Async::Task<void> GravyGun::FlashLine(Engine::CancellationToken token) {
    // While something is held there is no flash; _lineStatus stays true and LateUpdate goes on
    // drawing the curved beam.
    if (_dragInteraction && _dragInteraction->DragInteractor().InDrag()) co_return;
    // FLASH_FRAMES frames with the beam, then one more frame in which it goes.
    for (int i = 0; i <= FLASH_FRAMES; ++i) {
        co_await Engine::Async::NextFrame(token);
        if (_cancelShootLine || i == FLASH_FRAMES) {
            _cancelShootLine = false;
            _lineStatus = false;
            if (_lineDraw) _lineDraw->DisableLine();
            co_return;
        }
        DrawStraightBeam();
    }
}

void GravyGun::LateUpdate() {
    if (!IsPlayerOwned) return;
    if (_hasSound) _audioPlayer.SetPosition(MuzzlePosition());
    if (!_dragInteraction || !_lineDraw) return;
    // A grab attempt comes before the _lineStatus test, so its beam shows even when that flag is
    // false.
    if (_dragInteraction->TryInteract()) {
        if (RuntimeModel()) {
            DrawStraightBeam();
            _cancelShootLine = true;
        }
        return;
    }
    if (!_lineStatus) {
        _lineDraw->DisableLine();
        return;
    }
    // With _lineStatus true and nothing held, this falls through without touching the line, which
    // leaves it to the flash.
    if (_dragInteraction->DragInteractor().InDrag() && RuntimeModel()) {
        DrawCurvedBeam();
        _cancelShootLine = true;
    }
}

void GravyGun::DrawStraightBeam() {
    if (!_lineDraw || !_rayCastService) return;
    const Engine::Vector3 start = MuzzlePosition();
    const Engine::Vector3 end = _rayCastService->CurrentHitPoint();
    // The middle point lies halfway between the ends, which keeps the line straight: from (0, 0,
    // 0) to (0, 0, 10) it is (0, 0, 5).
    _lineDraw->DrawLine(start, (start + end) * 0.5f, end);
}

void GravyGun::DrawCurvedBeam() {
    Services::DragInteractor& interactor = _dragInteraction->DragInteractor();
    auto* interaction = interactor.CurrentInteraction();
    auto* body = interaction ? interaction->Rigidbody() : nullptr;
    if (!body) return;
    // The hold point is the middle and the body the end, so the beam bends whenever the body
    // strays from the straight line through the hold point.
    _lineDraw->DrawLine(MuzzlePosition(), interactor.TargetPos(), body->Position());
}

Engine::Vector3 GravyGun::MuzzlePosition() const {
    const Engine::Transform* origin = ModelOrigin(IsTpvMode());
    return origin ? origin->Position() : GetTransform().Position();
}

void GravyGun::StopHum() {
    if (_audioPlayer) _audioPlayer.Stop();
    // The handle is reset so that a second call finds nothing to stop.
    _audioPlayer = {};
}

void GravyGun::OnDestroy() {
    // The subscriptions end before the hum stops, so no late input signal can start a new loop on
    // a tool being destroyed.
    _subscriptions.Dispose();
    StopHum();
    _hasSound = false;
    ItemContext::OnDestroy();
}

void GravyGun::Reflect(Engine::TypeBuilder<GravyGun>& b) { b.Base<ItemContext>(); }

} // namespace Core::Inventory::Items::Weapon
