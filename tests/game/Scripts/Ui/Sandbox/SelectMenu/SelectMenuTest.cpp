// The menus' base and the HUD's tab row over small templates: the tab of the open menu is outlined
// (and again after the menu was closed and reopened), broken tab rows are reported at load and
// logged in play, and a menu's hide button and scale work only as the menu is shown.
#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuController.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"

#include "engine/content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/di/Container.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace Ui::Sandbox::SelectMenu;

/// A tab row of the given tabs, each {"MenuName"}.
std::string TabRow(const std::vector<std::string>& menus) {
    // Builds two lists side by side: the references for the row's field and the tab objects
    // themselves. Objects are named by position, not by menu, so two tabs of the same menu stay
    // distinct: {"ShopMenuWindow", "ShopMenuWindow"} gives Tab0 and Tab1. Each tab refers to its
    // own object for the button and to its child, such as Tab0/Outline, for the outline.
    std::string refs, children;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const std::string name = "Tab" + std::to_string(i);
        refs += (i ? ", " : "") + std::string(R"({"ref": ")") + name + R"("})";
        children += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                    R"(", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "WindowButtonElement",
                        "fields": {"_button": {"ref": ")" +
                    name + R"("}, "Outline": {"ref": ")" + name + R"(/Outline"}, "MenuName": ")" + menus[i] +
                    R"("}}], "children": [{"name": "Outline", "components": [{"type": "Image"}]}]})";
    }
    return R"({"name": "Tabs", "components": [{"type": "SelectMenuButtonsView", "fields": {"WindowButtonElements": [)" +
           refs + "]}}], \"children\": [" + children + "]}";
}

// A complete row: one tab for each menu the load check asks for. The broken rows below leave one
// of these out or add a fourth tab.
const std::vector<std::string> MENUS{"SpawnMenuWindow", "CharacterMenuWindow", "ShopMenuWindow"};

constexpr const char* MENU_VIEW = R"({"name": "Menu",
    "components": [{"type": "SelectMenuMainView", "fields": {"HideButton": {"ref": "Hide"}, "_startShowScale": 0.5, "_duration": 1}}],
    "children": [{"name": "Hide", "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// Adds nothing to the base but its constructors, so what the tests see is the behaviour of
// SelectMenuController itself.
class TestMenuController final : public SelectMenuController<SelectMenuMainView> {
public:
    using SelectMenuController::SelectMenuController;
};

// Build writes the templates, loads them and starts a small scope with the panel service, the tab
// row and one menu. Tests then click tabs, call the panel or drive the menu controller, and
// compare the outlines with the panel's opened window.
class SelectMenuTest : public EngineTest {
protected:
    void SetUp() override {
        // The templates name their components as text, so the types have to be registered before
        // one is loaded.
        Game::RegisterTypes();
        Tween::Tweens::Init();
    }
    void TearDown() override {
        // The container is null in tests that just load the row and do not call Build.
        if (container) container->Dispose();
    }

    /// Builds the scope over a tab row of `menus` and runs its start phase.
    void Build(const std::vector<std::string>& menus) {
        content.Write("templates/Tabs", TabRow(menus));
        content.Write("templates/Menu", MENU_VIEW);
        Content::ContentLoader::SetRoot(content.Dir());
        // The load errors are collected but do not stop Build, so a broken row can also be run to
        // see what it logs in play. They are taken before the templates are loaded below, as
        // LastErrors belongs to the latest load.
        tabErrors = LoadTabRowThroughItsInstaller();
        GameObject* tabs = Content::ContentLoader::LoadTemplate("templates/Tabs");
        GameObject* menu = Content::ContentLoader::LoadTemplate("templates/Menu");
        // A fatal failure here leaves Build but not the test that called it, which is why the
        // callers wrap Build in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(tabs && menu);
        canvas = GameObject::Create("Canvas");
        Di::ContainerBuilder builder;
        WirraUi::RegisterExtensions::RegisterUiSignals(builder);
        builder.Register<WirraUi::UiMessagesPublisherService>().AsImplementedInterfaces();
        builder.Register<Core::Services::MenuPanelService>().AsImplementedInterfaces();
        WirraUi::RegisterExtensions::RegisterUiView<SelectMenuButtonsController, SelectMenuButtonsView>(
            builder, *tabs, canvas->GetTransform());
        WirraUi::RegisterExtensions::RegisterUiView<TestMenuController, SelectMenuMainView>(builder, *menu,
                                                                                            canvas->GetTransform());
        container = builder.Build();
        panel = container->Resolve<Core::Services::IMenuPanelService>();
        row = container->Resolve<SelectMenuButtonsController>();
        menuController = container->Resolve<TestMenuController>();
        // A frame of zero length runs the start phase without moving time forward.
        FrameLoop::RunFrame(0.0f);
    }

    std::vector<WindowButtonElement*> Tabs() const { return row->View()->WindowButtonElements(); }
    WindowButtonElement* Tab(const std::string& menu) const {
        // The first match wins and an unknown menu gives null. With two tabs of one menu the
        // second cannot be reached this way, so that test picks its tabs by index.
        for (WindowButtonElement* tab : Tabs())
            if (tab->MenuName() == menu) return tab;
        return nullptr;
    }
    /// The outlined tabs' menus, in row order.
    std::vector<std::string> Outlined() const {
        std::vector<std::string> outlined;
        for (WindowButtonElement* tab : Tabs())
            if (tab->IsOutlined()) outlined.push_back(tab->MenuName());
        return outlined;
    }
    // Calls the button's listeners directly, with no pointer or layout involved.
    static void Click(WindowButtonElement& tab) { tab.Button()->OnClick().Invoke(); }

    void SetMenuShown(bool shown) {
        // Drives the controller without the panel, so showing or hiding the menu here leaves
        // OpenedWindow as it was. The hide button tests rely on that to see what the button alone
        // does.
        menuController->SetState({shown, shown, 0});
        menuController->ProcessState();
    }
    SelectMenuMainView& MenuView() const { return *menuController->View(); }
    // Tweens move by the given seconds, not by the clock, which makes the scales below repeatable.
    static void Step(float seconds) { Tween::Tweens::Update(seconds, seconds); }

    /// Loads an installer naming templates/Tabs as its tab row; the errors of that load.
    std::vector<std::string> LoadTabRowThroughItsInstaller() {
        content.Write("config/Ui", R"({"type": "SandboxUiInstaller",
            "fields": {"_selectMenuButtonsView": {"template": "templates/Tabs"}}})");
        // Set here as well because TabRowCheck calls this method without Build.
        Content::ContentLoader::SetRoot(content.Dir());
        Content::ContentLoader::LoadAsset("config/Ui");
        return Content::ContentLoader::LastErrors();
    }
    /// Whether an error of loading the tab row contains `text`.
    bool TabErrorsContain(const std::string& text) const {
        // Looks for a part of the text, so a test can pin the field or the message without the
        // whole wording.
        for (const std::string& e : tabErrors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    ContentFixtures::TempContent content;
    std::vector<std::string> tabErrors;
    GameObject* canvas = nullptr;
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<Core::Services::IMenuPanelService> panel;
    std::shared_ptr<SelectMenuButtonsController> row;
    std::shared_ptr<TestMenuController> menuController;
};

// One sequence of clicks with the tabs that must be outlined and the window that must be open
// after it. An empty Opened means no menu is open.
struct OutlineCase {
    const char* Name;
    /// Menus whose tabs are clicked, in order.
    std::vector<std::string> Clicks;
    std::vector<std::string> Outlined;
    std::string Opened;
    // GoogleTest finds this overload and prints the case by its name, not by its bytes.
    friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.Name; }
};

class TabRowOutline : public SelectMenuTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(TabRowOutline, OutlinesExactlyTheTabOfTheOpenMenu) {
    ASSERT_NO_FATAL_FAILURE(Build(MENUS));
    EXPECT_TRUE(Outlined().empty()) << "no menu is open at start";
    // No frame runs between the clicks or before the checks, so the outline has to follow each
    // click at once.
    for (const std::string& menu : GetParam().Clicks) Click(*Tab(menu));
    // Comparing the whole list also catches an outline left behind on the tab of the menu that was
    // closed.
    EXPECT_EQ(Outlined(), GetParam().Outlined);
    EXPECT_EQ(panel->OpenedWindow().Value(), GetParam().Opened);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0);
}

// A click on the open menu's tab closes it, so clicks on one tab alternate. Three clicks on
// "SpawnMenuWindow" open, close and open it, which must leave one outlined tab and not none, even
// though it is the same tab as before the closing.
INSTANTIATE_TEST_SUITE_P(
    SelectMenu, TabRowOutline,
    ::testing::Values(
        OutlineCase{"OneClickOpensAndOutlines", {"SpawnMenuWindow"}, {"SpawnMenuWindow"}, "SpawnMenuWindow"},
        OutlineCase{"SecondClickClosesAndClears", {"SpawnMenuWindow", "SpawnMenuWindow"}, {}, ""},
        OutlineCase{"ReopeningOutlinesTheTabAgain",
                    {"SpawnMenuWindow", "SpawnMenuWindow", "SpawnMenuWindow"},
                    {"SpawnMenuWindow"},
                    "SpawnMenuWindow"},
        OutlineCase{
            "AnotherTabMovesTheOutline", {"SpawnMenuWindow", "ShopMenuWindow"}, {"ShopMenuWindow"}, "ShopMenuWindow"},
        OutlineCase{"BackToTheFirstTabAfterAnother",
                    {"CharacterMenuWindow", "ShopMenuWindow", "CharacterMenuWindow"},
                    {"CharacterMenuWindow"},
                    "CharacterMenuWindow"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(SelectMenuTest, AnOpenMenuWithoutATabIsLoggedAndLeavesNoTabOutlined) {
    ASSERT_NO_FATAL_FAILURE(Build({"SpawnMenuWindow", "ShopMenuWindow"}));
    EXPECT_TRUE(TabErrorsContain("no tab opens \"CharacterMenuWindow\"")) << "the load check names the missing tab";
    // Outlines a tab first, so the empty list expected below shows that the old outline was
    // cleared.
    Click(*Tab("SpawnMenuWindow"));
    // The menu has no tab to click, so it is opened through the panel.
    panel->SelectMenu("CharacterMenuWindow");
    EXPECT_TRUE(testLog.Contains("no tab opens the open menu \"CharacterMenuWindow\"", LogLevel::Error));
    EXPECT_TRUE(Outlined().empty());
    Click(*Tab("ShopMenuWindow"));
    EXPECT_EQ(Outlined(), std::vector<std::string>{"ShopMenuWindow"}) << "the row goes on working";
}

TEST_F(SelectMenuTest, ASecondTabOfTheSameMenuIsReportedAndLeftOut) {
    ASSERT_NO_FATAL_FAILURE(Build({"SpawnMenuWindow", "CharacterMenuWindow", "ShopMenuWindow", "SpawnMenuWindow"}));
    // The index counts from 0, so [3] is the fourth tab. The later of the two is blamed and the
    // first keeps its menu.
    EXPECT_TRUE(TabErrorsContain("WindowButtonElements[3].MenuName")) << "the load check names the field";
    EXPECT_TRUE(testLog.Contains("a second tab opens \"SpawnMenuWindow\"", LogLevel::Error));
    // Clicked before the working tab: nothing is open yet, so an empty window afterwards means
    // this click had no effect.
    Click(*Tabs()[3]);
    EXPECT_EQ(panel->OpenedWindow().Value(), "") << "the left-out tab opens nothing";
    Click(*Tabs()[0]);
    EXPECT_TRUE(Tabs()[0]->IsOutlined());
    EXPECT_FALSE(Tabs()[3]->IsOutlined());
}

// A row with one mistake, and the field and message its single error must contain.
struct RowCheckCase {
    const char* Name;
    std::vector<std::string> Menus;
    std::string Field;
    std::string Message;
    friend void PrintTo(const RowCheckCase& c, std::ostream* os) { *os << c.Name; }
};

class TabRowCheck : public SelectMenuTest, public ::testing::WithParamInterface<RowCheckCase> {};

TEST_P(TabRowCheck, ABrokenTabRowIsAnErrorNamingItsFileAndField) {
    const RowCheckCase& c = GetParam();
    // Build is not called: the row is checked from the loaded installer alone, with no scope and
    // no frame.
    content.Write("templates/Tabs", TabRow(c.Menus));
    const auto errors = LoadTabRowThroughItsInstaller();
    // Exactly one error, so the check must not blame the sound tabs too. It also guards the
    // errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("config/Ui.json"), std::string::npos) << errors[0];
    // The error names the installer's own field, and the next check the field inside the template,
    // so the text leads from the file down to the tab.
    EXPECT_NE(errors[0].find("_selectMenuButtonsView"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.Field), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.Message), std::string::npos) << errors[0];
}

// A missing menu is blamed on the whole list, as no single tab is at fault; the other two cases
// name the element at index 3. Those two keep the full set of three menus in front, so that a
// missing tab does not add a second error.
INSTANTIATE_TEST_SUITE_P(
    SelectMenu, TabRowCheck,
    ::testing::Values(RowCheckCase{"MissingMenu",
                                   {"SpawnMenuWindow", "ShopMenuWindow"},
                                   "WindowButtonElements",
                                   "no tab opens \"CharacterMenuWindow\""},
                      RowCheckCase{"Duplicate",
                                   {"SpawnMenuWindow", "CharacterMenuWindow", "ShopMenuWindow", "ShopMenuWindow"},
                                   "WindowButtonElements[3].MenuName",
                                   "already has a tab"},
                      RowCheckCase{"NotAMenu",
                                   {"SpawnMenuWindow", "CharacterMenuWindow", "ShopMenuWindow", "SandboxMainWindow"},
                                   "WindowButtonElements[3].MenuName",
                                   "is not a menu window"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(SelectMenuTest, TheHideButtonClosesTheMenuOnlyWhileItIsShown) {
    ASSERT_NO_FATAL_FAILURE(Build(MENUS));
    // The panel has a menu open from the start, so a button that acted too early would show as an
    // emptied window.
    panel->SelectMenu("SpawnMenuWindow");
    MenuView().HideButton()->OnClick().Invoke();
    EXPECT_EQ(panel->OpenedWindow().Value(), "SpawnMenuWindow") << "a never-shown menu's button does nothing";

    // Showing and then hiding adds the listener and must take it away again.
    SetMenuShown(true);
    SetMenuShown(false);
    MenuView().HideButton()->OnClick().Invoke();
    EXPECT_EQ(panel->OpenedWindow().Value(), "SpawnMenuWindow") << "a hidden menu's button does nothing";

    SetMenuShown(true);
    MenuView().HideButton()->OnClick().Invoke();
    EXPECT_EQ(panel->OpenedWindow().Value(), "") << "a shown menu's button closes it";
    // The menu was shown twice by now; a listener kept from the first time would make this 2.
    EXPECT_EQ(MenuView().HideButton()->OnClick().ListenerCount(), 1u) << "one listener per show";
}

TEST_F(SelectMenuTest, ShowingScalesInFromTheStartScaleEvenDuringAScaleOut) {
    ASSERT_NO_FATAL_FAILURE(Build(MENUS));
    GameObject& view = MenuView().GetGameObject();
    SetMenuShown(true);
    EXPECT_TRUE(view.ActiveSelf());
    // The start scale is set as soon as the menu is shown, before any tween step.
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.5f);
    Step(2.0f);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);

    SetMenuShown(false);
    // Half of the one-second scale-out. The checks accept anything strictly between 0.5 and 1, so
    // they do not depend on the easing curve.
    Step(0.5f);
    const float halfOut = view.GetTransform().LocalScale().x;
    EXPECT_GT(halfOut, 0.5f);
    EXPECT_LT(halfOut, 1.0f);
    EXPECT_TRUE(view.ActiveSelf()) << "the view stays until its scale-out ends";

    // Shown again midway through the scale-out: the scale jumps from its halfway value down to 0.5
    // instead of going on from there.
    SetMenuShown(true);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.5f) << "the scale-in starts from the start scale";
    // Long enough for the old scale-out to end as well. Had it not been dropped, its end would
    // deactivate the view that is now shown.
    Step(2.0f);
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(view.ActiveSelf()) << "the dropped scale-out does not deactivate the view";

    // With nothing interrupting it, the scale-out ends at the start scale and then deactivates the
    // view.
    SetMenuShown(false);
    Step(2.0f);
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FLOAT_EQ(view.GetTransform().LocalScale().x, 0.5f);
}

} // namespace
