#pragma once
// The physics tool every player body carries. Its action slots drive the drag, spawn and delete
// services; the tool itself gives the feedback, only while the player holds it: a looping hum at the
// muzzle while the drag button is down, a straight beam to the crosshair point while a grab is tried,
// a beam bent towards the hold point while something is held, and after each spawn or deletion a
// sound and a ten-frame flash of the straight beam. Every beam goes through the one tool line.
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/audio/SoundHandle.h"
#include "engine/rx/CompositeDisposable.h"

#include <memory>

namespace Ui::Sandbox::SpawnMenu {
class ISpawnItemService;
}

namespace Core::Services {
class IDragInteractionService;
class ILineDrawService;
class IRayCastService;
class IDeleteItemService;
} // namespace Core::Services

namespace Core::Inventory::Items::Weapon {

class GravyGun final : public ItemContext {
public:
    static constexpr float HUM_VOLUME = 0.25f;
    static constexpr float FEEDBACK_VOLUME = 0.1f;
    static constexpr int FLASH_FRAMES = 10;

    GravyGun() = default;
    /// Designer fields only; subscriptions, hum and line state belong to one instance.
    GravyGun(const GravyGun& other) : ItemContext(other) {}

    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// The base preparation; the first time for a player-held tool, the feedback subscriptions.
    void PrepareModel() override;
    /// The flash without a sound.
    void ShootLineOnce();

    /// The drag input turned on or off: the hum starts or stops.
    void OnInputStatusChange(bool state);
    /// Something was picked up or dropped: the line is hidden and may show again while held.
    void DragChange(bool status);
    void OnObjectSpawn();
    void OnObjectDestroy();

    /// The playing hum; stale when none.
    const Engine::Audio::SoundHandle& Hum() const { return _audioPlayer; }
    bool LineStatus() const { return _lineStatus; }

    static void Reflect(Engine::TypeBuilder<GravyGun>& b);

protected:
    /// Late each frame, for a player-held tool: the hum follows the muzzle and the beam is drawn.
    void LateUpdate() override;
    /// Ends the subscriptions and stops the hum.
    void OnDestroy() override;

private:
    void PlayFeedback(const std::shared_ptr<Engine::Audio::AudioClip>& clip);
    void StartFlash();
    Engine::Async::Task<void> FlashLine(Engine::CancellationToken token);
    void StopHum();
    Engine::Vector3 MuzzlePosition() const;
    void DrawStraightBeam();
    void DrawCurvedBeam();

    std::shared_ptr<Services::IDragInteractionService> _dragInteraction;
    std::shared_ptr<Services::ILineDrawService> _lineDraw;
    std::shared_ptr<Services::IRayCastService> _rayCastService;
    std::shared_ptr<Ui::Sandbox::SpawnMenu::ISpawnItemService> _spawnItemService;
    std::shared_ptr<Services::IDeleteItemService> _deleteItemService;
    bool _lineStatus = false;
    Engine::Audio::SoundHandle _audioPlayer;
    bool _cancelShootLine = false;
    bool _inited = false;
    bool _hasSound = false;
    Engine::Rx::CompositeDisposable _subscriptions;
};

} // namespace Core::Inventory::Items::Weapon
