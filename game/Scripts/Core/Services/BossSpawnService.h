#pragma once
// The boss loop. One boss at a time waits in the boss room behind two sliding doors while a countdown
// runs; when it ends the doors open and the fight starts. When the boss dies the doors close, the
// index of the following boss is stored at once under "LastKilledBoss", and 6 s later the loop
// announces no boss and prepares the next one. After the last entry the loop starts again at the
// first.
//
// Countdown: a game-time timer ticks every 1 s; a tick while the game is paused is dropped, so the
// countdown does not move during a pause. Each tick lowers a positive countdown by 1, and the tick
// that finds it at 0 starts the fight: an integer delay of N starts the fight N + 1 ticks after the
// boss was prepared.
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Core/Services/BossLoop/BossLoopData.h"
#include "Scripts/Core/Services/BossLoop/BossRoomProvider.h"
#include "Scripts/Installer/InstallerCancellationToken.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Entity::Head {
class HeadContext;
}

namespace Core::Services {

class IBossSpawnService {
public:
    virtual ~IBossSpawnService() = default;
    /// Seconds left on the countdown before the prepared boss's fight.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<float>& CurrentSpanTimer() const = 0;
    /// Executed with the boss when its fight starts, and with null when the next boss is about to be prepared.
    virtual Engine::Rx::ReactiveCommand<Entity::Head::HeadContext*>& BossSpawned() = 0;
    /// Sets the countdown to `seconds`.
    virtual void SetTimerTime(int seconds) = 0;
};

class BossSpawnService final
    : public Engine::Di::Implements<IBossSpawnService, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    /// The persistent key of the index of the boss to prepare next.
    static constexpr const char* LAST_KILLED_BOSS_KEY = "LastKilledBoss";
    /// Seconds between a boss's death and the preparation of the next one.
    static constexpr double NEXT_BOSS_DELAY = 6;
    /// Seconds the doors take to close after a boss died.
    static constexpr float DOOR_CLOSE_TIME = 1;
    /// Seconds between two countdown ticks.
    static constexpr double TICK_SECONDS = 1;
    /// Seconds the door sound is refused again.
    static constexpr float DOOR_SOUND_COOLDOWN = 0.1f;
    /// The blackboard variable that keeps a boss idle in its room.
    static constexpr const char* IN_BOSS_ROOM = "InBossRoom";

    BossSpawnService(std::shared_ptr<Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                     std::shared_ptr<BossLoop::BossRoomProvider> bossRoomProvider,
                     std::shared_ptr<Pause::IPauseService> pauseService,
                     std::shared_ptr<BossLoop::IBossLoopData> bossLoopData,
                     std::shared_ptr<Keystash::IKeystashManager> keystash,
                     std::shared_ptr<Installer::InstallerCancellationToken> installerCancellationToken,
                     std::shared_ptr<IAudioService> audioService);

    const Engine::Rx::IReadOnlyReactiveProperty<float>& CurrentSpanTimer() const override { return _currentDelayTime; }
    Engine::Rx::ReactiveCommand<Entity::Head::HeadContext*>& BossSpawned() override { return _bossSpawned; }
    void SetTimerTime(int seconds) override;

    /// Reads the stored index (a negative one counts as 0) and prepares a boss; an empty boss list is
    /// logged and the loop does not start.
    void Start() override;
    /// Cancels the door tweens and the pending next boss, ends the countdown, the countdown value and
    /// BossSpawned.
    void Dispose() override;

    /// The prepared or fighting boss; null between a death and the next preparation.
    Entity::Head::AiHeadAdapter* Boss() const { return _boss.Get(); }
    /// Index in the list of the next boss to prepare.
    int CurrentBossIndex() const { return _currentBossIndex; }
    /// Whether the countdown timer runs.
    bool CountdownRunning() const { return static_cast<bool>(_timerObservable); }

private:
    /// Makes the next entry's boss in the room, at most one pass over the list: an entry whose head
    /// cannot be made is skipped.
    void PrepareBoss();
    bool TryPrepare(const BossLoop::BossSpawnData& entry);
    void StartCountdown();
    void DisposeCountdown();
    void OnTick();
    void StartFight();
    void OnBossDied();
    Engine::Async::Task<void> DeleteTask(Engine::CancellationToken token);
    void KillDoorTweens();
    void TweenDoor(const Engine::Handle<Engine::Transform>& door, float toX, float duration);
    void PlayDoorSound();

    std::shared_ptr<Factory::IAdapterStrategyFactory> _adapterStrategyFactory;
    std::shared_ptr<BossLoop::BossRoomProvider> _bossRoomProvider;
    std::shared_ptr<Pause::IPauseService> _pauseService;
    std::shared_ptr<BossLoop::IBossLoopData> _bossLoopData;
    std::shared_ptr<Keystash::IKeystashManager> _keystash;
    std::shared_ptr<Installer::InstallerCancellationToken> _installerCancellationToken;
    std::shared_ptr<IAudioService> _audioService;
    Engine::Rx::ReactiveProperty<float> _currentDelayTime{0};
    Engine::Rx::ReactiveCommand<Entity::Head::HeadContext*> _bossSpawned;
    std::vector<Engine::Tween::TweenHandle> _compositeMotion;
    int _currentBossIndex = 0;
    Engine::Handle<Entity::Head::AiHeadAdapter> _boss;
    Engine::Rx::DisposablePtr _timerObservable;
    /// Cancelled at disposal, so a pending next boss never runs on a disposed loop.
    Engine::CancellationSource _lifetime;
    /// The pending next boss's cancellation: the scene's unload or the loop's disposal.
    Engine::CancellationSource _deleteCancellation;
    bool _disposed = false;
};

} // namespace Core::Services
