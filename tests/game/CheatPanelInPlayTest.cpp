// The cheat panel in the running game: ten quick taps at the top middle of the screen ask a local
// approving server, the panel opens on its switches, and "speedup boss" sets the play scene's boss
// countdown.
#include "PlayerGameFixture.h"

#include "Scripts/Core/Services/BossSpawnService.h"
#include "Scripts/Settings/RemoteServerSettings.h"
#include "Scripts/Ui/CheatPanel/CheatPanelView.h"

#include "engine/core/Screen.h"
#include "engine/di/Container.h"
#include "engine/di/ScopeComponent.h"
#include "engine/input/SdlInput.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class CheatPanelInPlayTest : public PlayerGameFixture {
protected:
    void TapTopMiddle() {
        Engine::Input::DeviceEvent finger;
        finger.FingerId = 4;
        // Screen pixels from the top left: 62 % across, 18 % down (above 0.8 of the height from the bottom).
        finger.Position = {0.62f * Engine::Screen::Width(), 0.18f * Engine::Screen::Height()};
        finger.What = Engine::Input::DeviceEvent::Type::FingerDown;
        Engine::Input::SdlInput::Dispatch(finger);
        RunFrames(3);
        finger.What = Engine::Input::DeviceEvent::Type::FingerUp;
        Engine::Input::SdlInput::Dispatch(finger);
        RunFrames(3);
    }
    static Engine::UI::Button* CheatButton(Ui::CheatPanel::CheatPanelView& panel, const std::string& caption) {
        for (auto* label : panel.ButtonRoot()->GetGameObject().GetComponentsInChildren<Engine::UI::Label>(true))
            if (label->Text() == caption) return label->GetGameObject().GetComponentInParent<Engine::UI::Button>();
        return nullptr;
    }

    LocalHttpServer server;
};

TEST_F(CheatPanelInPlayTest, TenQuickTapsWithAnApprovingServerOpenTheSwitchesAndSpeedupBossSetsTheCountdown) {
    auto project = Engine::Di::ScopeComponent::ProjectRoot()->GetContainer();
    auto settings =
        std::dynamic_pointer_cast<Settings::RemoteServerSettings>(project->Resolve<Settings::IRemoteServerSettings>());
    ASSERT_NE(settings, nullptr);
    settings->Set(server.Url(), "welcome", 77);
    server.Serve(LocalHttpServer::Answer(200, "welcome"));

    auto* panel = Engine::SceneManager::FindObjectOfType<Ui::CheatPanel::CheatPanelView>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetGameObject().ActiveInHierarchy());
    for (int i = 0; i < 10; ++i) TapTopMiddle();
    ASSERT_TRUE(server.WaitForRequests(1));
    // Frames of no game time while the answer travels, so the 1 s race is not run against the wall clock.
    for (int i = 0; i < 2000 && !panel->GetGameObject().ActiveInHierarchy(); ++i) {
        Engine::Application::Frame(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(panel->CheatButtonsPanel()->ActiveInHierarchy());
    EXPECT_FALSE(panel->PasswordPanel()->ActiveInHierarchy());
    ASSERT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(server.Targets()[0].rfind("/api/v1/auth/", 0), 0u);

    Engine::UI::Button* speedup = CheatButton(*panel, "speedup \n boss");
    ASSERT_NE(speedup, nullptr);
    speedup->OnClick().Invoke();
    auto boss = Sandbox()->Resolve<Core::Services::IBossSpawnService>();
    EXPECT_FLOAT_EQ(boss->CurrentSpanTimer().Value(), 10.0f);
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 0);
}

} // namespace
