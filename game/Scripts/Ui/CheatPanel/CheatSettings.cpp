/*
 * Carries out the cheat switches: hiding the UI goes to the settings service and then straight to
 * the canvas groups, speed and quality go to engine-wide settings, and the boss countdown is
 * reached by searching the scopes. The service is optional, and without it only the canvas groups
 * react.
 */
#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "Scripts/Core/Services/BossSpawnService.h"

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/di/ScopeComponent.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace Ui::CheatPanel {

void CheatSettings::Reflect(Engine::TypeBuilder<CheatSettings>& b) {}

void CheatSettings::Inject(Engine::Di::IObjectResolver& resolver) {
    _uiSettingsService = resolver.TryResolve<IUiSettingsService>();
}

void CheatSettings::OnEnable() { Engine::QualitySettings::SetTargetFrameRate(30); }

void CheatSettings::HideButtons(bool status) {
    if (_uiSettingsService) _uiSettingsService->InvisibleButtons(status);
    CloseUi(status);
}

void CheatSettings::CloseUi(bool status) {
    // A std::exception from the service skips the groups, and one midway leaves the remaining
    // groups unchanged; HideButtons never sees it.
    try {
        if (_uiSettingsService) _uiSettingsService->CloseUi(status);
        for (auto* group : Engine::SceneManager::FindObjectsOfType<Engine::UI::CanvasGroup>(true))
            group->SetAlpha(status ? 0.0f : 1.0f);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("CloseUi failed: ") + e.what(), GetGameObject().Name());
    }
}

void CheatSettings::SetFPS(bool status) {
    Engine::QualitySettings::SetTargetFrameRate(status ? 60 : 30);
    Engine::QualitySettings::SetQualityLevel(status ? 4 : 0);
}

void CheatSettings::SetBossTimer() {
    for (auto* scope : Engine::SceneManager::FindObjectsOfType<Engine::Di::ScopeComponent>()) {
        // The first remaining scope that resolves a boss service takes the 10 seconds and ends the
        // search.
        if (scope->IsProjectRoot() || !scope->GetContainer()) continue;
        if (auto boss = scope->GetContainer()->TryResolve<Core::Services::IBossSpawnService>()) {
            boss->SetTimerTime(BOSS_TIMER_SECONDS);
            return;
        }
    }
    Engine::Log::Error("speedup boss: no play scene scope with a boss loop is running", GetGameObject().Name());
}

} // namespace Ui::CheatPanel
