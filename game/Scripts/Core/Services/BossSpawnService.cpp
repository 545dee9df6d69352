/*
 * Runs the boss cycle: a boss is made and held idle in its room, a countdown runs, the doors open
 * for the fight, and its death closes them and, after a delay, brings the next boss. Start enters
 * the cycle at PrepareBoss; the timer, the death event and DeleteTask then carry it on. Once a
 * boss is prepared, _currentBossIndex already points past it, and that value is stored when it
 * dies. Dispose sets a flag that PrepareBoss, OnBossDied and DeleteTask test, so the cycle does
 * not go on afterwards.
 */
#include "Scripts/Core/Services/BossSpawnService.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/Observable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include "engine/bt/Blackboard.h"

#include <exception>

namespace Core::Services {

using Entity::Head::AiHeadAdapter;
using Entity::Head::HeadContext;

namespace {

/// Writes "InBossRoom" on the blackboard of the boss's controller object, so its tree keeps it idle
/// while it waits in the room. A controller without a blackboard runs no tree, so there is nothing to
/// hold back; a blackboard without the variable is a content error that SetValue reports.
void WriteInBossRoom(AiHeadAdapter& boss, bool inBossRoom) {
    if (auto* blackboard = boss.GetGameObject().GetComponent<Engine::Bt::Blackboard>())
        blackboard->SetValue(BossSpawnService::IN_BOSS_ROOM, inBossRoom);
}

} // namespace

BossSpawnService::BossSpawnService(std::shared_ptr<Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                                   std::shared_ptr<BossLoop::BossRoomProvider> bossRoomProvider,
                                   std::shared_ptr<Pause::IPauseService> pauseService,
                                   std::shared_ptr<BossLoop::IBossLoopData> bossLoopData,
                                   std::shared_ptr<Keystash::IKeystashManager> keystash,
                                   std::shared_ptr<Installer::InstallerCancellationToken> installerCancellationToken,
                                   std::shared_ptr<IAudioService> audioService)
    : _adapterStrategyFactory(std::move(adapterStrategyFactory)), _bossRoomProvider(std::move(bossRoomProvider)),
      _pauseService(std::move(pauseService)), _bossLoopData(std::move(bossLoopData)), _keystash(std::move(keystash)),
      _installerCancellationToken(std::move(installerCancellationToken)), _audioService(std::move(audioService)) {}

// Replaces the time left without touching the timer: a running countdown goes on from the new
// value, and 0 starts the fight on the next tick outside a pause.
void BossSpawnService::SetTimerTime(int seconds) { _currentDelayTime.SetValue(static_cast<float>(seconds)); }

void BossSpawnService::Start() {
    int stored = 0;
    try {
        stored = _keystash->GetValue<int>(LAST_KILLED_BOSS_KEY, 0);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("BossSpawnService: stored ") + LAST_KILLED_BOSS_KEY +
                           " is unreadable, the loop starts at the first boss: " + e.what());
    }
    if (stored < 0) {
        Engine::Log::Warning(std::string("BossSpawnService: stored ") + LAST_KILLED_BOSS_KEY + " " +
                             std::to_string(stored) + " is negative; the loop starts at the first boss");
        stored = 0;
    }
    // May lie past the end: after the third of three bosses dies the stored value is 3, which
    // PrepareBoss wraps to 0.
    _currentBossIndex = stored;
    if (_bossLoopData->SpawnData().empty()) {
        Engine::Log::Error("BossSpawnService: the boss loop lists no boss; no boss is prepared");
        return;
    }
    PrepareBoss();
}

void BossSpawnService::PrepareBoss() {
    if (_disposed) return;
    const auto& entries = _bossLoopData->SpawnData();
    // One attempt per entry, so a list in which no boss can be made ends the loop instead of
    // spinning forever.
    for (std::size_t attempt = 0; attempt < entries.size(); ++attempt) {
        if (_currentBossIndex >= static_cast<int>(entries.size())) _currentBossIndex = 0;
        const BossLoop::BossSpawnData& entry = entries[static_cast<std::size_t>(_currentBossIndex)];
        // Advanced before the attempt, so a failed entry is passed over and a successful one
        // leaves the index at its successor.
        ++_currentBossIndex;
        if (TryPrepare(entry)) return;
    }
    Engine::Log::Error("BossSpawnService: no boss of the loop could be made; the loop stops");
}

bool BossSpawnService::TryPrepare(const BossLoop::BossSpawnData& entry) {
    Engine::Transform* spawnPoint = _bossRoomProvider->BossSpawnPoint.Get();
    if (!spawnPoint) {
        Engine::Log::Error("BossSpawnService: the boss room has no BossSpawnPoint");
        return false;
    }
    AiHeadAdapter* boss = nullptr;
    try {
        boss = _adapterStrategyFactory->CreateAiAdapter<AiHeadAdapter>(entry.BossId, spawnPoint->Position(),
                                                                       spawnPoint->Rotation());
    } catch (const std::exception& e) {
        Engine::Log::Error("BossSpawnService: boss \"" + entry.BossId + "\" cannot be made: " + e.what());
    }
    // A missing adapter and an adapter without a head both count as failure, and the caller moves
    // on to the next entry.
    HeadContext* head = boss ? boss->CurrentContext() : nullptr;
    if (!head) {
        Engine::Log::Error("BossSpawnService: boss \"" + entry.BossId + "\" names no AI head; it is skipped");
        return false;
    }
    _boss = boss;
    // Tied to the boss's destroy token, so the subscription ends with the boss object.
    Engine::Rx::AddTo(head->Health().OnDeath().Subscribe([this] { OnBossDied(); }), boss->DestroyToken());
    WriteInBossRoom(*boss, true);
    _currentDelayTime.SetValue(entry.BossDelaySpawn);
    StartCountdown();
    return true;
}

void BossSpawnService::StartCountdown() {
    // Drops any earlier timer, so two countdowns cannot tick at once.
    DisposeCountdown();
    // Interval counts each period afresh from its last tick, so a dropped tick restarts the 1 s wait.
    _timerObservable =
        Engine::Rx::Observable::Interval(TICK_SECONDS, Engine::Rx::TimeKind::Game).Subscribe([this](std::int64_t) {
            // Ticks that fall in a pause are dropped, which leaves the remaining time unchanged.
            if (_pauseService->IsPaused()) return;
            OnTick();
        });
}

void BossSpawnService::DisposeCountdown() {
    if (_timerObservable) _timerObservable->Dispose();
    _timerObservable.reset();
}

// The fight starts on the tick after the value has reached 0 or less: a delay of 3 goes to 2, 1
// and 0, and the fourth tick starts it. A delay of 2.5 passes through -0.5 and also starts on the
// fourth.
void BossSpawnService::OnTick() {
    if (_currentDelayTime.Value() > 0) _currentDelayTime.SetValue(_currentDelayTime.Value() - 1);
    else StartFight();
}

void BossSpawnService::StartFight() {
    // Stops the timer first, so the next tick cannot start the fight again.
    DisposeCountdown();
    AiHeadAdapter* boss = _boss.Get();
    // Looked up afresh, because the boss object may have been destroyed during the countdown.
    HeadContext* head = boss ? boss->CurrentContext() : nullptr;
    if (!head) {
        Engine::Log::Error("BossSpawnService: the prepared boss is gone; no fight starts");
        return;
    }
    head->OnStartFight();
    // Subscribers learn of the boss before its tree is let go and the doors begin to move.
    _bossSpawned.Execute(head);
    KillDoorTweens();
    WriteInBossRoom(*boss, false);
    PlayDoorSound();
    const auto& clip = _bossRoomProvider->DoorOpening;
    // Without a clip the opening tweens get a duration of 0.
    const float openTime = clip ? clip->Length() : 0;
    TweenDoor(_bossRoomProvider->BossLeftDoor, _bossRoomProvider->LOpenOffsetX, openTime);
    TweenDoor(_bossRoomProvider->BossRightDoor, _bossRoomProvider->ROpenOffsetX, openTime);
}

void BossSpawnService::PlayDoorSound() {
    Engine::Audio::SoundHandle handle;
    // On refusal the handle is empty, so there is no sound to set up.
    if (!_audioService->TryPlayQueueSound(_bossRoomProvider->DoorOpening, "DoorOpening", DOOR_SOUND_COOLDOWN, handle))
        return;
    handle.SetVolume(1);
    handle.SetSpatialBlend(1);
    if (Engine::Transform* left = _bossRoomProvider->BossLeftDoor.Get()) handle.SetPosition(left->Position());
}

void BossSpawnService::OnBossDied() {
    if (_disposed) return;
    // A boss killed while it still waits in the room ends its countdown too.
    DisposeCountdown();
    // A door may still be opening; its old tween would compete with the closing one for the same
    // x.
    KillDoorTweens();
    TweenDoor(_bossRoomProvider->BossLeftDoor, _bossRoomProvider->LCloseOffsetX, DOOR_CLOSE_TIME);
    TweenDoor(_bossRoomProvider->BossRightDoor, _bossRoomProvider->RCloseOffsetX, DOOR_CLOSE_TIME);
    // The source keeps its links to the scene's and the loop's lifetimes while the task waits.
    _deleteCancellation =
        Engine::CancellationSource::CreateLinked({_installerCancellationToken->Token, _lifetime.Token()});
    DeleteTask(_deleteCancellation.Token()).Forget();
}

Engine::Async::Task<void> BossSpawnService::DeleteTask(Engine::CancellationToken token) {
    // Stored before the wait, so cancelling the delay does not lose the progress. The index
    // already names the next boss.
    _keystash->SetValue<int>(LAST_KILLED_BOSS_KEY, _currentBossIndex);
    co_await Engine::Async::Delay(NEXT_BOSS_DELAY, token);
    // Dispose also disposes _bossSpawned, so nothing below may run after it.
    if (_disposed) co_return;
    // Announces that no boss is fighting before the next one is prepared, so followers do not hold
    // the dead boss through the next countdown.
    _bossSpawned.Execute(nullptr);
    _boss.Reset();
    PrepareBoss();
}

void BossSpawnService::KillDoorTweens() {
    for (auto& tween : _compositeMotion) tween.Kill();
    _compositeMotion.clear();
}

void BossSpawnService::TweenDoor(const Engine::Handle<Engine::Transform>& door, float toX, float duration) {
    Engine::Transform* transform = door.Get();
    if (!transform) return;
    // The callbacks capture the handle, not the pointer, and look the door up on each call: once
    // it is gone, reads give 0 and writes do nothing. Only x changes; y and z are kept.
    auto tween = Engine::Tween::Tweens::To(
        [door] {
            Engine::Transform* t = door.Get();
            return t ? t->LocalPosition().x : 0.0f;
        },
        [door](float x) {
            if (Engine::Transform* t = door.Get()) {
                Engine::Vector3 p = t->LocalPosition();
                p.x = x;
                t->SetLocalPosition(p);
            }
        },
        toX, duration);
    tween.SetLink(transform->GetGameObject().DestroyToken());
    // Kept so that KillDoorTweens can stop it; the entry stays listed until then, even if the
    // tween has finished.
    _compositeMotion.push_back(tween);
}

void BossSpawnService::Dispose() {
    // Set before the cancel, so code that the cancel resumes already sees it. Cancelling _lifetime
    // also reaches the wait in DeleteTask through the linked source.
    _disposed = true;
    _lifetime.Cancel();
    KillDoorTweens();
    DisposeCountdown();
    _currentDelayTime.Dispose();
    _bossSpawned.Dispose();
}

} // namespace Core::Services
