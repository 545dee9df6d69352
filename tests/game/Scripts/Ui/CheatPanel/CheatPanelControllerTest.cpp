// The cheat panel: the ten-tap gesture, what the access routine shows for each answer, the code
// registration, failures caught and logged, and every switch of the panel.
#include "../../RemoteServer/RemoteAccessFixture.h"

#include "Scripts/GameTypes.h"
#include "Scripts/Ui/CheatPanel/CheatPanelController.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/SdlInput.h"
#include "engine/input/Touches.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace Ui::CheatPanel;
using Engine::Async::Task;
using Engine::Async::TaskCompletionSource;

/// Answers each check or registration when the test says so.
class ScriptedRemoteAccess final : public RemoteServer::IRemoteAccess {
public:
    // Adds a new unanswered source for each call, so checks[n] is the n-th call since the last
    // clear and the size of the list is the number of calls.
    Task<bool> CheckRemoteAccess() override {
        checks.emplace_back();
        return checks.back().GetTask();
    }
    Task<bool> RegisterRemoteAccess(std::string key) override {
        keys.push_back(key);
        registrations.emplace_back();
        return registrations.back().GetTask();
    }
    /// Cancels every answer still pending, so no routine is left waiting on it.
    void CancelPending() {
        // The Try form suits sources that a test has already answered as well as those still
        // pending. Clearing the lists afterwards resets the call counts, which the table of tap
        // cases relies on.
        for (auto& check : checks) check.TrySetCanceled();
        for (auto& registration : registrations) registration.TrySetCanceled();
        checks.clear();
        registrations.clear();
    }
    // A deque keeps references to its elements valid when emplace_back adds one, so a source that
    // is being answered is not moved if the resumed routine makes another call.
    std::deque<TaskCompletionSource<bool>> checks;
    std::deque<TaskCompletionSource<bool>> registrations;
    std::vector<std::string> keys;
};

// A wallet that notes each amount added and refuses every spend. The balance moves with the
// additions, so a test can check both the amount and the result.
class CountingTicketService final : public Ticket::ITicketService {
public:
    int CurrentTicketsCount() const override { return balance.Value(); }
    const Engine::Rx::IReadOnlyReactiveProperty<int>& TicketCountChanged() const override { return balance; }
    bool TryUseTicket(const std::function<void()>&, const std::string&) override { return false; }
    void AddTickets(int count) override {
        added.push_back(count);
        balance.SetValue(balance.Value() + count);
    }
    Engine::Rx::ReactiveProperty<int> balance{0};
    std::vector<int> added;
};

// The sides differ, so a mix-up of width and height would move the taps out of place.
constexpr int WIDTH = 1000;
constexpr int HEIGHT = 2000;

class CheatPanelTest : public RemoteAccessFixture {
protected:
    // Type registration and the screen size come before a test makes its controller. Tap positions
    // are given as shares of this size.
    CheatPanelTest() {
        Game::RegisterTypes();
        Engine::Screen::SetSize(WIDTH, HEIGHT);
    }
    // Pending answers are cancelled first, so no routine is left to resume on a controller that
    // has been disposed. ViolanceStatus is static and would otherwise carry over into the next
    // test.
    ~CheatPanelTest() override {
        scripted->CancelPending();
        if (controller) controller->Dispose();
        CheatSettings::ViolanceStatus = false;
        Engine::Input::SdlInput::Uninstall();
    }

    void MakeController(std::shared_ptr<RemoteServer::IRemoteAccess> remoteAccess) {
        controller = std::make_shared<CheatPanelController>(
            remoteAccess, prefs, std::vector<std::shared_ptr<Ticket::ITicketService>>{tickets});
        controller->Initialize();
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_NE(controller->Panel(), nullptr);
    }
    void MakeScriptedController() { MakeController(scripted); }

    /// One finger tap `gap` real seconds after the previous one, at (x, y) in screen shares with the
    /// origin at the bottom left; then one frame and the controller's tick.
    void Tap(double gap, float x = 0.55f, float y = 0.9f) {
        // The gap is added to the real clock because the frame below passes no time of its own.
        AdvanceClock(gap);
        Engine::Input::DeviceEvent e;
        e.FingerId = 1;
        // Device positions have their origin at the top left, so y is flipped. The default tap at
        // (0.55, 0.9) lands at pixel (550, 200).
        e.Position = {x * WIDTH, (1 - y) * HEIGHT};
        e.What = Engine::Input::DeviceEvent::Type::FingerDown;
        // Finger down and finger up are both sent before the next frame, so one tick has to notice
        // a touch that began and ended since the last.
        Engine::Input::SdlInput::Dispatch(e);
        e.What = Engine::Input::DeviceEvent::Type::FingerUp;
        Engine::Input::SdlInput::Dispatch(e);
        Frame();
    }
    void Frame() {
        // The frame must run before the tick, which reads the touches that were just dispatched. A
        // step of 0 keeps game time still.
        Engine::FrameLoop::RunFrame(0.0f);
        controller->Tick();
    }
    void QuickTaps(int count) {
        for (int i = 0; i < count; ++i) Tap(0.2);
    }

    bool PanelShown() const { return controller->Panel()->GetGameObject().ActiveSelf(); }
    bool ButtonsShown() const { return controller->Panel()->CheatButtonsPanel()->ActiveSelf(); }
    bool CodeFieldShown() const { return controller->Panel()->PasswordPanel()->ActiveSelf(); }
    CheatCommand& Command(const std::string& caption) {
        // Captions are matched exactly, with their inner spaces and line breaks. A wrong caption
        // throws and so fails the test at once.
        for (auto& command : controller->Commands())
            if (command->Caption() == caption) return *command;
        throw std::runtime_error("no cheat button " + caption);
    }

    std::shared_ptr<ScriptedRemoteAccess> scripted = std::make_shared<ScriptedRemoteAccess>();
    std::shared_ptr<InGamePrefs> prefs = std::make_shared<InGamePrefs>();
    std::shared_ptr<CountingTicketService> tickets = std::make_shared<CountingTicketService>();
    std::shared_ptr<CheatPanelController> controller;
};

// Each row is a list of taps and the number of access checks they must start. Counted taps lie
// inside the band, which excludes its edges at x 0.45, x 0.65 and y 0.8. A tap outside it neither
// adds to the count nor resets it.
TEST_F(CheatPanelTest, TenQuickTapsInTheTopMiddleBandStartOneCheck) {
    struct TapAt {
        double Gap;
        float X, Y;
    };
    struct Case {
        const char* Name;
        std::vector<TapAt> Taps;
        std::size_t Checks;
    };
    auto quick = [](int n) { return std::vector<TapAt>(static_cast<std::size_t>(n), TapAt{0.2, 0.55f, 0.9f}); };
    // Flattens the parts into one list, so a row reads as a run of taps, an interruption and
    // another run.
    auto join = [](std::vector<std::vector<TapAt>> parts) {
        std::vector<TapAt> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // In the timer row the counted taps on either side of the outside tap are 0.6 + 0.6 = 1.2 s
    // apart. The count restarts at 1 and ends at 5. If the outside tap moved the timer, the gap
    // would be 0.6 s and the count could run on to 5 + 1 + 4 = 10.
    const Case cases[] = {
        {"ten quick taps", quick(10), 1},
        {"nine quick taps", quick(9), 0},
        {"an eleventh quick tap starts no second check", quick(11), 1},
        {"a gap of 1 s restarts the count at 1", join({quick(5), {{1.0, 0.55f, 0.9f}}, quick(8)}), 0},
        {"the count restarted at 1 reaches ten", join({quick(5), {{1.0, 0.55f, 0.9f}}, quick(9)}), 1},
        {"taps on the band's edges are not counted",
         join({quick(5), {{0.2, 0.55f, 0.8f}, {0.2, 0.45f, 0.9f}, {0.2, 0.65f, 0.9f}}, quick(4)}), 0},
        {"taps outside the band do not move the timer",
         join({quick(5), {{0.6, 0.2f, 0.9f}, {0.6, 0.55f, 0.9f}}, quick(4)}), 0},
        {"taps outside the band do not break the count", join({quick(5), {{0.1, 0.55f, 0.5f}}, quick(5)}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the list of checks, so the number expected for a row is not mixed with that of
        // the row before.
        scripted->CancelPending();
        MakeScriptedController();
        // Stands in for the first tap of the row, which is why the loop starts at 1. The 5 s gap
        // makes it tap number one, so ten taps are this one and nine more.
        Tap(5.0); // a fresh start, far from any earlier tap
        for (std::size_t i = 1; i < c.Taps.size(); ++i) Tap(c.Taps[i].Gap, c.Taps[i].X, c.Taps[i].Y);
        EXPECT_EQ(scripted->checks.size(), c.Checks);
        controller->Dispose();
    }
}

TEST_F(CheatPanelTest, OnlyTheFirstTouchEndingCounts) {
    MakeScriptedController();
    Engine::Input::DeviceEvent held;
    held.What = Engine::Input::DeviceEvent::Type::FingerDown;
    held.FingerId = 9;
    held.Position = {0.1f * WIDTH, 0.5f * HEIGHT};
    // This finger goes down and is not lifted, so it stays the first touch while finger 1 taps.
    // Twelve taps would be enough for the gesture, yet none of them may count.
    Engine::Input::SdlInput::Dispatch(held);
    QuickTaps(12);
    EXPECT_EQ(controller->TapCount(), 0);
    EXPECT_TRUE(scripted->checks.empty());
}

TEST_F(CheatPanelTest, AnApprovedDeviceSeesTheButtonsAndIsNotAskedAgainInThisRun) {
    MakeScriptedController();
    EXPECT_FALSE(PanelShown());
    QuickTaps(10);
    ASSERT_EQ(scripted->checks.size(), 1u);
    EXPECT_FALSE(PanelShown()) << "nothing shows while the server is asked";
    // The answer resumes the waiting routine inside this call. No frame runs before the panel is
    // checked.
    scripted->checks[0].TrySetResult(true);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(CodeFieldShown());
    EXPECT_TRUE(prefs->GetBool(CheatPanelController::CACHE_AUTH_KEY));

    // Hides the panel, so that seeing it again proves the second gesture opened it.
    controller->Panel()->GetGameObject().SetActive(false);
    // The 3 s gap restarts the count at 1 and nine quick taps bring it to ten. The number of
    // checks stays at 1 because the approval is remembered.
    Tap(3.0);
    QuickTaps(9);
    EXPECT_EQ(scripted->checks.size(), 1u);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(CheatPanelTest, ARefusedDeviceGetsTheCodeFieldAndARegisteredCodeAsksAgain) {
    MakeScriptedController();
    QuickTaps(10);
    // A refusal still opens the panel, but with the code field in place of the buttons, and
    // nothing is remembered as approved.
    scripted->checks[0].TrySetResult(false);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(CodeFieldShown());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(prefs->GetBool(CheatPanelController::CACHE_AUTH_KEY));

    controller->Panel()->PasswordInput()->SetText("letmein-2");
    // The click sends the text of the field as it stands at that moment, so the text has to be set
    // first.
    controller->Panel()->PasswordConfirm()->OnClick().Invoke();
    ASSERT_EQ(scripted->keys, std::vector<std::string>{"letmein-2"});
    scripted->registrations[0].TrySetResult(true);
    ASSERT_EQ(scripted->checks.size(), 2u) << "an accepted code asks for access again";
    // The accepted code does not open the buttons by itself. They appear only when this second
    // check is approved.
    scripted->checks[1].TrySetResult(true);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_FALSE(CodeFieldShown());
}

TEST_F(CheatPanelTest, ARefusedCodeHidesTheCodeField) {
    MakeScriptedController();
    QuickTaps(10);
    scripted->checks[0].TrySetResult(false);
    controller->Panel()->PasswordInput()->SetText("wrong");
    controller->Panel()->PasswordConfirm()->OnClick().Invoke();
    scripted->registrations[0].TrySetResult(false);
    EXPECT_FALSE(CodeFieldShown());
    EXPECT_FALSE(ButtonsShown());
    // Still the single check from the gesture, since a refused code does not lead to another one.
    EXPECT_EQ(scripted->checks.size(), 1u);
}

TEST_F(CheatPanelTest, FailuresOfTheCheckAndOfTheRegistrationAreLoggedAndShowNothing) {
    MakeScriptedController();
    QuickTaps(10);
    scripted->checks[0].TrySetException(
        std::make_exception_ptr(Engine::Net::HttpError("HTTP request failed: refused")));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(testLog.Contains("access check failed", Engine::LogLevel::Error));

    // Called directly instead of through the button, because the test needs the returned task to
    // see how the routine ends.
    auto confirm = controller->ConfirmCode();
    scripted->registrations[0].TrySetException(std::make_exception_ptr(Engine::Net::HttpError("HTTP request failed")));
    EXPECT_TRUE(confirm.IsCompletedSuccessfully()) << "the routine catches the failure";
    EXPECT_TRUE(testLog.Contains("code registration failed", Engine::LogLevel::Error));
    // Both failures are logged as errors by the routines themselves. An entry at Exception level
    // would mean that one had escaped them.
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(CheatPanelTest, WithALocalApprovingServerTenTapsOpenTheButtons) {
    // The server has to be set up before the tests' remote access is built and used.
    server.Serve(LocalHttpServer::Answer(200, WORD));
    Build();
    MakeController(access);
    QuickTaps(10);
    // A real request takes time to be answered, so frames are pumped until the panel shows, unlike
    // with the scripted answers that resume the routine at once.
    ASSERT_TRUE(PumpUntil([&] { return PanelShown(); }));
    EXPECT_TRUE(ButtonsShown());
    // Comparing the whole list checks the path and also that the gesture sent a single request.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/api/v1/auth/%2B9Obhu13JB2%2FLrMbcgJ0YA=="});
}

TEST_F(CheatPanelTest, WithNoServerTheGestureLogsTheFailureAndThePanelStaysHidden) {
    // Nothing listens on this port, so the connection fails. The address must be in the settings
    // before Build.
    settings->Set("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", WORD, NUMBER);
    Build();
    MakeController(access);
    QuickTaps(10);
    ASSERT_TRUE(PumpUntil([&] { return testLog.Contains("access check failed", Engine::LogLevel::Error); }));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Exception), 0);
}

TEST_F(CheatPanelTest, ButtonsComeInOrderAndTogglesShowTheirStateInColour) {
    MakeScriptedController();
    // The list is in display order, and the flag says whether the button is a toggle. The captions
    // are also the keys that Command looks up, so changing one here means changing it in the tests
    // below.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"No Violence", true},      {"hide \n ui", true},      {"HD", true},
        {"speedup \n boss", false}, {"get \n tickets", false}, {"clear \n cache", false}};
    ASSERT_EQ(controller->Commands().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CheatCommand& command = *controller->Commands()[i];
        EXPECT_EQ(command.Caption(), expected[i].first);
        EXPECT_EQ(command.IsToggle(), expected[i].second);
        EXPECT_EQ(command.Text()->Text(), expected[i].first);
        EXPECT_EQ(command.Button()->GetGameObject().GetTransform().Parent(), controller->Panel()->ButtonRoot());
    }
    const Engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    CheatCommand& violence = Command("No Violence");
    struct Step {
        bool State;
        Engine::Color Button, Label;
    };
    // Two clicks on the same button: the first turns it on, with a white button and black label,
    // and the second turns it off with the colours swapped. The Pressed colour stays white in both
    // states.
    for (const Step& step : {Step{true, white, black}, Step{false, black, white}}) {
        violence.Button()->OnClick().Invoke();
        EXPECT_EQ(violence.State(), step.State);
        EXPECT_EQ(CheatSettings::ViolanceStatus, step.State);
        EXPECT_EQ(violence.Button()->Colors().Normal, step.Button);
        EXPECT_EQ(violence.Button()->Colors().Highlighted, step.Button);
        EXPECT_EQ(violence.Button()->Colors().Disabled, step.Button);
        EXPECT_EQ(violence.Button()->Colors().Pressed, white);
        EXPECT_EQ(violence.Text()->GetColor(), step.Label);
    }
    // A non-toggle keeps its off colours.
    Command("speedup \n boss").Execute();
    EXPECT_EQ(Command("speedup \n boss").Button()->Colors().Normal, black);
}

TEST_F(CheatPanelTest, GetTicketsTopsTheWalletUpToExactly200) {
    struct Case {
        int Balance;
        std::vector<int> Added;
    };
    // The amount added is 200 minus the balance, so 3 gets 197 and 199 gets 1. At 200 or above
    // nothing is added, not even a zero, and 250 is not lowered.
    const Case cases[] = {{3, {197}}, {0, {200}}, {199, {1}}, {200, {}}, {250, {}}};
    MakeScriptedController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Balance);
        tickets->balance.SetValue(c.Balance);
        // The wallet is shared by all rows, so the amounts of the row before have to be dropped.
        tickets->added.clear();
        Command("get \n tickets").Execute();
        EXPECT_EQ(tickets->added, c.Added);
        EXPECT_EQ(tickets->CurrentTicketsCount(), std::max(c.Balance, 200));
    }
}

TEST_F(CheatPanelTest, GetTicketsWithNoWalletLogsAnError) {
    // Built by hand because MakeController passes in the fixture's wallet, and this case needs an
    // empty list.
    controller =
        std::make_shared<CheatPanelController>(scripted, prefs, std::vector<std::shared_ptr<Ticket::ITicketService>>{});
    controller->Initialize();
    Command("get \n tickets").Execute();
    EXPECT_TRUE(testLog.Contains("no ticket wallet", Engine::LogLevel::Error));
}

// Adds a live CheatSettings object to the panel fixture, for the switches that act on the game and
// not just on the panel. It is created from its template and injected by hand from a small
// container. The service is resolved from that same container, so a test can watch the values a
// switch changes.
class CheatSwitchesTest : public CheatPanelTest {
protected:
    CheatSwitchesTest() {
        Engine::GameObject* settingsTemplate = Engine::Content::ContentLoader::LoadTemplate("templates/CheatSettings");
        settingsObject = Engine::SceneManager::Instantiate(*settingsTemplate);
        Engine::Di::ContainerBuilder builder;
        builder.Register<UiSettingsService>().AsImplementedInterfaces();
        container = builder.Build();
        container->Inject(*settingsObject->GetComponent<CheatSettings>());
        uiSettings = container->Resolve<IUiSettingsService>();
    }
    // Runs before the base destructor, so the container is disposed first and the controller after
    // it.
    ~CheatSwitchesTest() override { container->Dispose(); }

    Engine::GameObject* settingsObject = nullptr;
    std::shared_ptr<Engine::Di::Container> container;
    std::shared_ptr<IUiSettingsService> uiSettings;
};

TEST_F(CheatSwitchesTest, HideUiFadesEveryCanvasGroupInactiveOnesToo) {
    MakeScriptedController();
    auto* shown = Engine::GameObject::Create("Shown")->AddComponent<Engine::UI::CanvasGroup>();
    Engine::GameObject* hiddenObject = Engine::GameObject::Create("Hidden");
    auto* hidden = hiddenObject->AddComponent<Engine::UI::CanvasGroup>();
    // An inactive object is easily missed by a search of the scene, so the switch has to reach
    // this group too.
    hiddenObject->SetActive(false);
    // The first press hides with alpha 0 and sets both service values to true. The second press
    // must undo all of it.
    for (bool on : {true, false}) {
        Command("hide \n ui").Execute();
        const float alpha = on ? 0.0f : 1.0f;
        EXPECT_EQ(shown->Alpha(), alpha);
        EXPECT_EQ(hidden->Alpha(), alpha);
        EXPECT_EQ(uiSettings->OnInvisibleButtons().Value(), on);
        EXPECT_EQ(uiSettings->OnCloseUi().Value(), on);
    }
}

TEST_F(CheatSwitchesTest, HdSetsFrameRateAndQualityAndEnablingTheSettingsHoldsThirty) {
    // No command has run yet, so the 30 comes from the settings object that the fixture created.
    EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 30);
    MakeScriptedController();
    Command("HD").Execute();
    EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 60);
    EXPECT_EQ(Engine::QualitySettings::QualityLevel(), 4);
    // The second press goes back to 30 frames and quality level 0, not to whatever level was set
    // before the first press.
    Command("HD").Execute();
    EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 30);
    EXPECT_EQ(Engine::QualitySettings::QualityLevel(), 0);
}

TEST_F(CheatSwitchesTest, SpeedupBossWithNoPlaySceneLogsAnError) {
    MakeScriptedController();
    // No play scene is loaded, so there is no boss to act on. The command must log that and return
    // without throwing.
    Command("speedup \n boss").Execute();
    EXPECT_TRUE(testLog.Contains("speedup boss", Engine::LogLevel::Error));
}

TEST_F(CheatSwitchesTest, ClearCacheDeletesEveryStoredKey) {
    // An integer and a string key are written straight to the store, so the command has to clear
    // more than one kind of value and more than the ticket balance.
    Engine::Store::KeyValueStore::SetInt("TICKET_KEY", 12);
    Engine::Store::KeyValueStore::SetString("SELECTED_CHARACTER_KEY", "pistolman");
    MakeScriptedController();
    Command("clear \n cache").Execute();
    EXPECT_FALSE(Engine::Store::KeyValueStore::HasKey("TICKET_KEY"));
    EXPECT_FALSE(Engine::Store::KeyValueStore::HasKey("SELECTED_CHARACTER_KEY"));
}

} // namespace
