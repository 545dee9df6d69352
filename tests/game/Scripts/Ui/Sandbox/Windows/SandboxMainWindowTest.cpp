// The HUD window in the shipped game: current from the sandbox scope's build, its views shown under
// the canvas before the first frame of play.
#include "game/PlayerGameFixture.h"

#include "Plugins/WirraUi/WindowState.h"
#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using Ui::Sandbox::PlayerInput::PlayerInputController;
using Ui::Sandbox::PlayerInput::PlayerInputView;
using Ui::Sandbox::Windows::SandboxMainWindow;

/// What the HUD looks like in the scope `sandbox`.
void ExpectHudCurrentAndShown(Engine::Di::Container& sandbox) {
    // The cast gives null if the scope resolves the interface to some other class, and the
    // assertion below then ends the check.
    auto windows =
        std::dynamic_pointer_cast<WirraUi::WindowsController>(sandbox.Resolve<WirraUi::IWindowsController>());
    ASSERT_NE(windows, nullptr);
    // Fatal assertions in this helper return from the helper alone; the calling test records the
    // failure and goes on.
    ASSERT_EQ(windows->Windows().size(), 1u) << "the HUD is the one open window";
    // Compares addresses, so the current window must be the very instance the scope resolves, not
    // merely one of the same type.
    EXPECT_EQ(windows->CurrentWindow(), sandbox.Resolve<SandboxMainWindow>().get());
    EXPECT_EQ(sandbox.Resolve<WirraUi::IWindowState>()->CurrentWindowName(), "SandboxMainWindow");

    auto controller = sandbox.Resolve<PlayerInputController>();
    EXPECT_TRUE(controller->IsActive());
    EXPECT_TRUE(controller->InFocus());
    auto view = sandbox.Resolve<PlayerInputView>();
    EXPECT_TRUE(view->IsShow());
    // Stronger than the object's own active flag: every parent up to the root must be active too.
    EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
    ASSERT_NE(view->DotImg(), nullptr);
    EXPECT_TRUE(view->DotImg()->GetGameObject().ActiveInHierarchy()) << "the crosshair shows with the HUD";
    auto canvas = sandbox.Resolve<Engine::UI::Canvas>();
    EXPECT_EQ(view->GetTransform().Parent(), &canvas->GetTransform()) << "the view lives under the canvas";
    EXPECT_EQ(view->Panel(), canvas->GetGameObject().GetComponent<Engine::UI::Touch::TouchControlsPanel>())
        << "the view drives the canvas's touch controls";
}

class SandboxMainWindowTest : public PlayerGameFixture {};

TEST_F(SandboxMainWindowTest, HudIsTheCurrentWindowWithItsViewShownInPlay) {
    auto sandbox = Sandbox();
    ASSERT_NE(sandbox, nullptr);
    ExpectHudCurrentAndShown(*sandbox);
    ASSERT_NE(Body(), nullptr) << "play has begun";
    // The second check after 30 frames catches a HUD that starts out right but is closed, hidden
    // or covered once play runs.
    RunFrames(30);
    ExpectHudCurrentAndShown(*sandbox);
}

// Uses the plainer fixture because this test has to look before play begins.
class SandboxMainWindowStartTest : public HeadlessGameFixture {};

TEST_F(SandboxMainWindowStartTest, HudShowsAsSoonAsTheSandboxScopeIsBuilt) {
    // There may be no active scene yet, hence the null check before the name is read.
    auto inSandbox = [] {
        auto* scene = Engine::SceneManager::ActiveScene();
        return scene && scene->Name() == "Sandbox-Base";
    };
    // Goes one frame at a time and checks before each, so it stops on the frame that makes the
    // scene active. Running all 30 at once would go past the moment under test. The limit keeps a
    // scene that never loads from hanging the test.
    for (int i = 0; i < 30 && !inSandbox(); ++i) RunFrames(1);
    ASSERT_TRUE(inSandbox());
    auto sandbox = Sandbox();
    ASSERT_NE(sandbox, nullptr) << "the sandbox scope is built";
    auto spawn = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>();
    ASSERT_NE(spawn->PlayerCharacterAdapter(), nullptr);
    // A null context proves the HUD check below really happens this early.
    EXPECT_EQ(spawn->PlayerCharacterAdapter()->CurrentContext(), nullptr)
        << "the first frame of play, with its start phase, has not run yet";
    ExpectHudCurrentAndShown(*sandbox);
}

} // namespace
