#pragma once
// The cheat switches: a scene singleton kept across scene loads, instantiated by the project installer.
// The violence switch is process-wide; the others act on the UI, the frame rate and the boss loop.
#include "Scripts/Ui/CheatPanel/UiSettingsService.h"
#include "Scripts/Utils/Singleton.h"

#include <memory>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::CheatPanel {

class CheatSettings final : public Utils::Singleton<CheatSettings> {
public:
    /// Seconds the boss countdown is set to by "speedup boss".
    static constexpr int BOSS_TIMER_SECONDS = 10;

    /// While true the effect pool hands out no particle effects, limbs paint no blood decals and simple
    /// bullets fly unseen (they still hit); since a bleed runs only with its effect, no blood is lost.
    static inline bool ViolanceStatus = false;

    void Inject(Engine::Di::IObjectResolver& resolver) override;

    /// The "No Violence" switch.
    void SetViolance(bool status) { ViolanceStatus = status; }
    /// The "hide ui" switch: the buttons' invisibility, then CloseUi.
    void HideButtons(bool status);
    /// Every canvas group of the scene, inactive ones included, gets alpha 0 (true) or 1 (false).
    void CloseUi(bool status);
    /// The "HD" switch: 60 frames a second and quality level 4, or 30 and level 0.
    void SetFPS(bool status);
    /// The "speedup boss" switch: the play scene's boss countdown is set to BOSS_TIMER_SECONDS; with no
    /// play scene (or no boss loop in it) the error is logged.
    void SetBossTimer();

    void OnEnable() override;

    static void Reflect(Engine::TypeBuilder<CheatSettings>& b);

private:
    std::shared_ptr<IUiSettingsService> _uiSettingsService;
};

} // namespace Ui::CheatPanel
