/*
 * Shows either a countdown or a boss's health bar. Start subscribes to two streams of the spawn
 * service: timer values go through FormatCountdown into the label, and boss announcements go to
 * OnBossChanged, which refills the bar, switches the label and, for a non-null boss, calls
 * FollowHealth. From then on a damage event starts a short fill towards the boss's present health.
 * The damage subscription and the tween handle are shared state, so both are ended before another
 * boss is followed.
 */
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Utils/Util.h"

#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <chrono>
#include <cstdio>

namespace Ui::Sandbox::EnemyUi {

using Core::Entity::Head::HeadContext;

EnemyUiController::EnemyUiController(std::shared_ptr<EnemyUiView> view,
                                     std::shared_ptr<Core::Services::IBossSpawnService> bossSpawnService)
    : UiController(std::move(view)), _bossSpawnService(std::move(bossSpawnService)) {}

void EnemyUiController::Start() {
    EnemyUiView* view = View();
    if (!view) return;
    // The two subscriptions below end with the view; Dispose ends only the damage subscription and
    // the fill.
    const Engine::CancellationToken lifetime = view->DestroyToken();
    Engine::Rx::AddTo(_bossSpawnService->CurrentSpanTimer().Subscribe([this](float s) { OnCountdown(s); }), lifetime);
    Engine::Rx::AddTo(_bossSpawnService->BossSpawned().Subscribe([this](HeadContext* boss) { OnBossChanged(boss); }),
                      lifetime);
}

void EnemyUiController::Dispose() {
    EndBossSubscription();
    _healthBarHandle.Kill();
}

std::string EnemyUiController::FormatCountdown(float seconds) {
    // A time span's minute and second components, as "mm\:ss" shows them.
    const auto span = std::chrono::duration_cast<std::chrono::seconds>(Utils::Util::ToSec(seconds));
    // The sign is dropped, so -75 prints as "01:15". So does 3675, whose 61 minutes wrap to 1.
    const long long total = span.count() < 0 ? -span.count() : span.count();
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return text;
}

void EnemyUiController::OnCountdown(float seconds) {
    EnemyUiView* view = View();
    if (Engine::UI::Label* label = view ? view->CountDownText() : nullptr)
        label->SetText(std::string() + FormatCountdown(seconds));
}

void EnemyUiController::OnBossChanged(HeadContext* boss) {
    EndBossSubscription();
    // A fill still running for the previous boss would empty the new boss's full bar.
    _healthBarHandle.Kill();
    EnemyUiView* view = View();
    if (!view) return;
    // Full again on each announcement, a null boss included, because the first fill starts from
    // whatever amount the bar holds.
    if (Engine::UI::Image* bar = view->HealthBar()) bar->SetFillAmount(1);
    Engine::UI::Label* label = view->CountDownText();
    if (!boss) {
        if (label) label->GetGameObject().SetActive(true);
        return;
    }
    if (label) label->GetGameObject().SetActive(false);
    FollowHealth(*boss);
}

void EnemyUiController::FollowHealth(HeadContext& boss) {
    // Through the handle the callback can find the boss gone; a captured reference could not tell.
    const Engine::Handle<HeadContext> head(&boss);
    _currentSub = boss.Health().OnDamage().Subscribe([this, head](const auto&) {
        HeadContext* current = head.Get();
        EnemyUiView* view = View();
        Engine::UI::Image* bar = view ? view->HealthBar() : nullptr;
        if (!current || !bar) return;
        // A hit during a running fill restarts it from the present fill.
        _healthBarHandle.Kill();
        // The fill runs over later frames, so its getter and setter look the image up each time
        // instead of keeping the raw pointer.
        const Engine::Handle<Engine::UI::Image> barHandle(bar);
        _healthBarHandle = Engine::Tween::Tweens::To(
            [barHandle] {
                Engine::UI::Image* image = barHandle.Get();
                return image ? image->FillAmount() : 0.0f;
            },
            [barHandle](float fill) {
                if (Engine::UI::Image* image = barHandle.Get()) image->SetFillAmount(fill);
            },
            current->Health().PercentHealth(), FILL_TIME);
        _healthBarHandle.SetLink(bar->DestroyToken());
    });
    // The subscription also ends when the boss goes.
    Engine::Rx::AddTo(_currentSub, boss.DestroyToken());
}

void EnemyUiController::EndBossSubscription() {
    // May be empty: this also runs before the first boss and after a null one.
    if (_currentSub) _currentSub->Dispose();
    _currentSub.reset();
}

} // namespace Ui::Sandbox::EnemyUi
