#pragma once
// The boss HUD: the countdown to the next boss fight while no boss fights, and the fighting boss's
// health bar. Every window lists it, so it stays over the menus and the death window.
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"

#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Core/Services/BossSpawnService.h"

#include "engine/di/Phases.h"
#include "engine/rx/IDisposable.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <string>

namespace Core::Entity::Head {
class HeadContext;
}

namespace Ui::Sandbox::EnemyUi {

class EnemyUiController final
    : public WirraUi::UiController<EnemyUiView, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    /// Seconds the bar takes to follow a hit.
    static constexpr float FILL_TIME = 0.25f;

    EnemyUiController(std::shared_ptr<EnemyUiView> view,
                      std::shared_ptr<Core::Services::IBossSpawnService> bossSpawnService);

    /// Follows the countdown and the boss announcements for the view's life.
    void Start() override;
    /// Ends the boss's damage subscription and the running fill.
    void Dispose() override;

    /// `seconds` as two-digit minutes and seconds, "01:15" for 75 (minutes past the hour wrap).
    static std::string FormatCountdown(float seconds);

private:
    void OnCountdown(float seconds);
    void OnBossChanged(Core::Entity::Head::HeadContext* boss);
    void FollowHealth(Core::Entity::Head::HeadContext& boss);
    void EndBossSubscription();

    std::shared_ptr<Core::Services::IBossSpawnService> _bossSpawnService;
    Engine::Tween::TweenHandle _healthBarHandle;
    Engine::Rx::DisposablePtr _currentSub;
};

} // namespace Ui::Sandbox::EnemyUi
