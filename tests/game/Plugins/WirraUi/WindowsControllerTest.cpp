// The window stack over a small fixture: two full windows and a pop-up whose controllers share one
// controller, driven through the message brokers; and the controllers' state stacks on their own.
#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/UiController.h"
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Plugins/WirraUi/UiView.h"
#include "Plugins/WirraUi/Window.h"
#include "Plugins/WirraUi/WindowState.h"
#include "Plugins/WirraUi/WindowsController.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace WirraUi;

/// Every hook call of the test controllers, as "Controller.Hook".
struct HookLog {
    std::vector<std::string> Lines;
};

enum Part { HUD = 0, SHARED = 1, MENU = 2, POP_UP = 3, PART_COUNT = 4 };
constexpr std::array<const char*, PART_COUNT> PART_NAMES{"Hud", "Shared", "Menu", "PopUp"};

template <int N>
class TestView final : public UiView {};

template <int N>
class TestController final : public UiController<TestView<N>> {
public:
    TestController(std::shared_ptr<TestView<N>> view, std::shared_ptr<HookLog> log)
        : UiController<TestView<N>>(std::move(view)), _log(std::move(log)) {}

protected:
    void OnShow() override { Add("OnShow"); }
    void OnHide() override { Add("OnHide"); }
    void OnHasFocus(bool inFocus) override { Add(inFocus ? "OnHasFocus(true)" : "OnHasFocus(false)"); }

private:
    void Add(const std::string& hook) { _log->Lines.push_back(std::string(PART_NAMES[N]) + "." + hook); }
    std::shared_ptr<HookLog> _log;
};

using HudController = TestController<HUD>;
using SharedController = TestController<SHARED>;
using MenuController = TestController<MENU>;
using PopUpController = TestController<POP_UP>;

/// Full window: the shared controller drawn over the HUD's own.
class HudWindow final : public WindowBase {
public:
    explicit HudWindow(Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return "Hud"; }

protected:
    void AddControllers() override {
        AddController<SharedController>();
        AddController<HudController>();
    }
};

/// Full window: its own controller over the shared one.
class MenuWindow final : public WindowBase {
public:
    explicit MenuWindow(Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return "Menu"; }

protected:
    void AddControllers() override {
        AddController<MenuController>();
        AddController<SharedController>();
    }
};

class PopUpWindow final : public WindowBase, public IPopUp {
public:
    explicit PopUpWindow(Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return "PopUp"; }

protected:
    void AddControllers() override {
        AddController<PopUpController>();
        AddController<SharedController>();
    }
};

/// One message a case sends. `window` names a window (for the open and close messages).
struct Step {
    enum Kind { OpenByType, OpenByName, Close, Back, Root } Kind;
    std::string Window;
    UiScope Scope = UiScope::Local;
    bool CloseLastPopUp = false;
};

Step OpenType(std::string window, UiScope scope = UiScope::Local) { return {Step::OpenByType, window, scope}; }
Step OpenName(std::string window, bool closeLastPopUp = false) {
    return {Step::OpenByName, window, UiScope::Local, closeLastPopUp};
}
Step CloseType(std::string window) { return {Step::Close, window}; }
Step BackStep(UiScope scope = UiScope::Local) { return {Step::Back, "", scope}; }
Step RootStep() { return {Step::Root, ""}; }

struct StackCase {
    std::string Name;
    UiScope ControllerScope;
    std::vector<Step> Steps;
    /// The parts whose views are shown, bottom of the canvas first (the last is drawn on top).
    std::vector<std::string> ShownBottomFirst;
    /// The parts whose controllers have the focus, in part order.
    std::vector<std::string> Focused;
    /// The current full window; empty when none.
    std::string CurrentWindow;
    /// The notifications of the last step, as "Show:Hud", "Active:Hud", "Focus:Hud".
    std::vector<std::string> LastNotices;
    bool LogsIgnoredClose = false;
};

void PrintTo(const StackCase& c, std::ostream* out) { *out << c.Name; }

class WindowsControllerFixture : public EngineTest {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            TypeRegistry::RegisterComponent<TestView<HUD>>("TestHudView");
            TypeRegistry::RegisterComponent<TestView<SHARED>>("TestSharedView");
            TypeRegistry::RegisterComponent<TestView<MENU>>("TestMenuView");
            TypeRegistry::RegisterComponent<TestView<POP_UP>>("TestPopUpView");
            registered = true;
        }
    }
    void TearDown() override {
        if (container) container->Dispose();
    }

    void Build(UiScope scope) {
        Di::ContainerBuilder builder;
        RegisterExtensions::RegisterUiSignals(builder);
        builder.Register<UiMessagesReceiverService>().AsImplementedInterfaces();
        builder.Register<UiMessagesPublisherService>().AsImplementedInterfaces();
        builder.RegisterInstance(hooks);
        canvasObject = GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<UI::Canvas>();
        builder.RegisterInstance(std::shared_ptr<UI::Canvas>(canvas, [](UI::Canvas*) {}));
        RegisterView<HudController, TestView<HUD>>(builder, HUD);
        RegisterView<SharedController, TestView<SHARED>>(builder, SHARED);
        RegisterView<MenuController, TestView<MENU>>(builder, MENU);
        RegisterView<PopUpController, TestView<POP_UP>>(builder, POP_UP);
        RegisterExtensions::RegisterWindow<HudWindow>(builder);
        RegisterExtensions::RegisterWindow<MenuWindow>(builder);
        RegisterExtensions::RegisterWindow<PopUpWindow>(builder);
        builder.Register<WindowState>().AsImplementedInterfaces().AsSelf();
        builder.RegisterEntryPoint<WindowsController>().WithParameter(scope);
        container = builder.Build();
        windows = std::dynamic_pointer_cast<WindowsController>(container->Resolve<IWindowsController>());
        ASSERT_NE(windows, nullptr);
        RecordNotices();
    }

    template <class TController, class TView>
    void RegisterView(Di::ContainerBuilder& builder, Part part) {
        GameObject* viewTemplate = SceneManager::CreateTemplateObject(PART_NAMES[part]);
        viewTemplate->AddComponent<TView>();
        RegisterExtensions::RegisterUiView<TController, TView>(builder, *viewTemplate, canvasObject->GetTransform());
    }

    void RecordNotices() {
        auto record = [this](const char* kind) {
            return [this, kind](const auto& m) { notices.push_back(std::string(kind) + ":" + m.Window->Name()); };
        };
        subscriptions.push_back(container->Resolve<Msg::ISubscriber<MessageShowWindow>>()->Subscribe(record("Show")));
        subscriptions.push_back(
            container->Resolve<Msg::ISubscriber<MessageActiveWindow>>()->Subscribe(record("Active")));
        subscriptions.push_back(container->Resolve<Msg::ISubscriber<MessageFocusWindow>>()->Subscribe(record("Focus")));
    }

    static std::type_index TypeOf(const std::string& window) {
        if (window == "Hud") return typeid(HudWindow);
        if (window == "Menu") return typeid(MenuWindow);
        return typeid(PopUpWindow);
    }

    void Send(const Step& step) {
        switch (step.Kind) {
        case Step::OpenByType: Publish(MessageOpenWindow(TypeOf(step.Window), step.Scope)); break;
        case Step::OpenByName: Publish(MessageOpenWindow(step.Window, step.CloseLastPopUp, UiScope::Local)); break;
        case Step::Close: Publish(MessageCloseWindow(TypeOf(step.Window))); break;
        case Step::Back: Publish(MessageBackWindow{step.Scope}); break;
        case Step::Root: Publish(MessageOpenRootWindow{}); break;
        }
    }

    template <class T>
    void Publish(const T& message) {
        container->Resolve<Msg::IPublisher<T>>()->Publish(message);
    }

    /// The shown views in canvas order, bottom first.
    std::vector<std::string> ShownBottomFirst() const {
        std::vector<std::string> shown;
        Transform& canvas = canvasObject->GetTransform();
        for (int i = 0; i < canvas.ChildCount(); ++i) {
            GameObject& view = canvas.GetChild(i)->GetGameObject();
            auto* ui = view.GetComponent<UiView>();
            EXPECT_EQ(ui->IsShow(), view.ActiveSelf()) << "a view is active exactly while it is shown";
            if (ui->IsShow()) shown.push_back(PartOf(view.Name()));
        }
        return shown;
    }

    std::vector<std::string> Focused() const {
        std::vector<std::string> focused;
        const std::array<bool, PART_COUNT> inFocus{
            container->Resolve<HudController>()->InFocus(), container->Resolve<SharedController>()->InFocus(),
            container->Resolve<MenuController>()->InFocus(), container->Resolve<PopUpController>()->InFocus()};
        for (int i = 0; i < PART_COUNT; ++i)
            if (inFocus[i]) focused.push_back(PART_NAMES[i]);
        return focused;
    }

    static std::string PartOf(const std::string& copyName) { return copyName.substr(0, copyName.find("(Clone)")); }

    std::shared_ptr<HookLog> hooks = std::make_shared<HookLog>();
    GameObject* canvasObject = nullptr;
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<WindowsController> windows;
    std::vector<std::string> notices;
    std::vector<Msg::Subscription> subscriptions;
};

class WindowStackCases : public WindowsControllerFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(WindowStackCases, MessagesLeaveTheViewsShownFocusedAndOrderedAsTheStackSays) {
    const StackCase& c = GetParam();
    Build(c.ControllerScope);
    LogCapture log;
    for (const Step& step : c.Steps) {
        notices.clear();
        Send(step);
    }
    EXPECT_EQ(ShownBottomFirst(), c.ShownBottomFirst);
    EXPECT_EQ(Focused(), c.Focused);
    EXPECT_EQ(windows->CurrentWindow() ? windows->CurrentWindow()->Name() : "", c.CurrentWindow);
    EXPECT_EQ(notices, c.LastNotices);
    EXPECT_EQ(log.Contains("close of", LogLevel::Warning), c.LogsIgnoredClose);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

const UiScope LOCAL = UiScope::Local;
const std::vector<std::string> HUD_SHOWN{"Hud", "Shared"};
const std::vector<std::string> HUD_FOCUSED{"Hud", "Shared"};
const std::vector<std::string> HUD_NOTICES{"Show:Hud", "Active:Hud", "Focus:Hud"};
const std::vector<std::string> POP_UP_SHOWN{"Hud", "Shared", "PopUp"};
const std::vector<std::string> POP_UP_FOCUSED{"Shared", "PopUp"};
const std::vector<std::string> POP_UP_NOTICES{"Show:PopUp", "Active:PopUp", "Focus:PopUp"};

INSTANTIATE_TEST_SUITE_P(
    WindowsController, WindowStackCases,
    ::testing::Values(
        StackCase{"FirstWindowByTypeShowsItsViewsWithTheFirstControllerOnTop",
                  LOCAL,
                  {OpenType("Hud")},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  HUD_NOTICES},
        StackCase{"FirstWindowByName", LOCAL, {OpenName("Hud")}, HUD_SHOWN, HUD_FOCUSED, "Hud", HUD_NOTICES},
        StackCase{"PopUpOverAFullWindowKeepsItShownWithoutFocusAndDrawsOverIt",
                  LOCAL,
                  {OpenType("Hud"), OpenName("PopUp")},
                  POP_UP_SHOWN,
                  POP_UP_FOCUSED,
                  "Hud",
                  POP_UP_NOTICES},
        StackCase{"PopUpWithCloseLastPopUpOpensTheSame",
                  LOCAL,
                  {OpenType("Hud"), OpenName("PopUp", true)},
                  POP_UP_SHOWN,
                  POP_UP_FOCUSED,
                  "Hud",
                  POP_UP_NOTICES},
        StackCase{"FullWindowOverAPopUpHidesThePopUpAndTheWindowBelowIt",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), OpenType("Menu")},
                  {"Shared", "Menu"},
                  {"Shared", "Menu"},
                  "Menu",
                  {"Show:Menu", "Active:Menu", "Focus:Menu"}},
        StackCase{"FullWindowOverAFullWindowReplacesIt",
                  LOCAL,
                  {OpenType("Hud"), OpenType("Menu")},
                  {"Shared", "Menu"},
                  {"Shared", "Menu"},
                  "Menu",
                  {"Show:Menu", "Active:Menu", "Focus:Menu"}},
        StackCase{"BackFromAPopUpReturnsTheFocusToTheFullWindow",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), BackStep()},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  {"Active:Hud", "Focus:Hud"}},
        StackCase{"BackFromAFullWindowShowsTheOneBelow",
                  LOCAL,
                  {OpenType("Hud"), OpenType("Menu"), BackStep()},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  {"Active:Hud", "Focus:Hud"}},
        StackCase{"BackFromAFullWindowOverAPopUpShowsThePopUpAgain",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), OpenType("Menu"), BackStep()},
                  POP_UP_SHOWN,
                  POP_UP_FOCUSED,
                  "Hud",
                  {"Active:PopUp", "Focus:PopUp"}},
        StackCase{"RootStepsBackToTheBottomWindow",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), OpenType("Menu"), RootStep()},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  {"Active:PopUp", "Focus:PopUp", "Active:Hud", "Focus:Hud"}},
        StackCase{
            "RootWithOneWindowDoesNothing", LOCAL, {OpenType("Hud"), RootStep()}, HUD_SHOWN, HUD_FOCUSED, "Hud", {}},
        StackCase{"BackOnAnEmptyStackDoesNothing", LOCAL, {BackStep()}, {}, {}, "", {}},
        StackCase{"CloseOfTheTopWindowHidesItAndShowsNothingAgain",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), CloseType("PopUp")},
                  HUD_SHOWN,
                  {},
                  "Hud",
                  {}},
        StackCase{"CloseNamingAnotherWindowOnlyLogs",
                  LOCAL,
                  {OpenType("Hud"), OpenType("PopUp"), CloseType("Hud")},
                  POP_UP_SHOWN,
                  POP_UP_FOCUSED,
                  "Hud",
                  {},
                  true},
        StackCase{"LocalStackDropsProjectMessages",
                  LOCAL,
                  {OpenType("Hud"), OpenType("Menu", UiScope::Project), BackStep(UiScope::Project)},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  {}},
        StackCase{"ProjectStackHearsOnlyProjectMessages",
                  UiScope::Project,
                  {OpenType("Hud", UiScope::Project), OpenType("Menu", UiScope::Local)},
                  HUD_SHOWN,
                  HUD_FOCUSED,
                  "Hud",
                  {}}),
    [](const ::testing::TestParamInfo<StackCase>& p) { return p.param.Name; });

using WindowsControllerTest = WindowsControllerFixture;

TEST_F(WindowsControllerTest, EveryViewExistsHiddenUnderTheCanvasOnceTheStackIsBuilt) {
    Build(UiScope::Local);
    EXPECT_EQ(canvasObject->GetTransform().ChildCount(), PART_COUNT);
    EXPECT_TRUE(ShownBottomFirst().empty());
    EXPECT_TRUE(hooks->Lines.empty()) << "nothing is shown before a window opens";
    EXPECT_EQ(container->ResolveAll<IWindow>().size(), 3u);
    EXPECT_EQ(container->Resolve<HudWindow>().get(), container->ResolveAll<IWindow>()[0].get())
        << "a window resolved as itself and as IWindow is one instance";
}

TEST_F(WindowsControllerTest, HooksRunOnlyWhenTheStateChangesAndTheStackTracksTheCurrentName) {
    Build(UiScope::Local);
    Send(OpenType("Hud"));
    EXPECT_EQ(hooks->Lines, (std::vector<std::string>{"Shared.OnShow", "Shared.OnHasFocus(true)", "Hud.OnShow",
                                                      "Hud.OnHasFocus(true)"}));
    hooks->Lines.clear();
    Send(OpenName("PopUp"));
    EXPECT_EQ(hooks->Lines,
              (std::vector<std::string>{"Shared.OnHasFocus(false)", "Hud.OnHasFocus(false)", "PopUp.OnShow",
                                        "PopUp.OnHasFocus(true)", "Shared.OnHasFocus(true)"}))
        << "the shared view stays shown: its show hook does not run again";
    EXPECT_EQ(container->Resolve<IWindowState>()->CurrentWindowName(), "PopUp");
    ASSERT_EQ(windows->Windows().size(), 2u);
    EXPECT_EQ(windows->Windows().back()->Name(), "PopUp");

    windows->Reset();
    EXPECT_TRUE(windows->Windows().empty());
    EXPECT_EQ(windows->CurrentWindow(), nullptr);
    EXPECT_TRUE(ShownBottomFirst().empty()) << "stepping back through every window hides every view";
}

TEST_F(WindowsControllerTest, OpeningAWindowNobodyRegisteredIsLoggedAndChangesNothing) {
    Build(UiScope::Local);
    Send(OpenType("Hud"));
    LogCapture log;
    notices.clear();
    Send(OpenName("Missing"));
    EXPECT_TRUE(log.Contains("No window is named 'Missing'", LogLevel::Exception));
    EXPECT_EQ(ShownBottomFirst(), HUD_SHOWN);
    EXPECT_EQ(windows->Windows().size(), 1u);
    EXPECT_TRUE(notices.empty());
}

TEST_F(WindowsControllerTest, DisposeDestroysTheCanvasAndEndsTheSubscriptions) {
    Build(UiScope::Local);
    Handle<GameObject> canvas(canvasObject);
    Handle<GameObject> view(&container->Resolve<TestView<HUD>>()->GetGameObject());
    auto open = container->Resolve<Msg::IPublisher<MessageOpenWindow>>();
    container->Dispose();
    SceneManager::EndOfFrame();
    EXPECT_FALSE(canvas.IsAlive());
    EXPECT_FALSE(view.IsAlive()) << "the views go with the canvas";
    open->Publish(MessageOpenWindow(typeid(HudWindow), UiScope::Local));
    EXPECT_TRUE(windows->Windows().empty()) << "a disposed stack hears no more messages";
    container = nullptr;
}

/// A controller's state stack on its own.
struct BackCase {
    std::string Name;
    std::vector<UiControllerState> Given;
    int Backs;
    UiControllerState Expected;
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.Name; }

class ControllerBack : public WindowsControllerFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ControllerBack, StepsToTheStateBelowOrToTheHiddenDefault) {
    const BackCase& c = GetParam();
    Build(UiScope::Local);
    auto controller = container->Resolve<HudController>();
    for (const auto& state : c.Given) controller->SetState(state);
    for (int i = 0; i < c.Backs; ++i) controller->Back();
    EXPECT_EQ(controller->CurrentState(), c.Expected);
    EXPECT_TRUE(hooks->Lines.empty()) << "Back applies nothing by itself";
}

INSTANTIATE_TEST_SUITE_P(
    WirraUi, ControllerBack,
    ::testing::Values(BackCase{"OneStateReturnsToTheDefault", {{true, true, 2}}, 1, {false, false, 0}},
                      BackCase{"EmptyStackYieldsTheDefault", {}, 1, {false, false, 0}},
                      BackCase{"TwoStatesReturnToTheFirst", {{true, true, 2}, {true, false, 1}}, 1, {true, true, 2}}),
    [](const ::testing::TestParamInfo<BackCase>& p) { return p.param.Name; });

} // namespace
