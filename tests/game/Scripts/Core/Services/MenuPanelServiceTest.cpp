// The menu panel's order of events: which open messages go out, and what OpenedWindow says when each
// one does.
#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "engine/di/Container.h"
#include "engine/msg/MessageBroker.h"
#include "engine/msg/Subscription.h"
#include "engine/rx/IDisposable.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Core::Services::IMenuPanelService;
using Core::Services::MenuPanelService;

class MenuPanelServiceTest : public EngineTest {
protected:
    // Builds a container with the real publisher and panel, then listens on both outputs, the open
    // messages and OpenedWindow. Both callbacks write to one list, which is what makes their
    // relative order testable.
    void SetUp() override {
        Engine::Di::ContainerBuilder builder;
        WirraUi::RegisterExtensions::RegisterUiSignals(builder);
        builder.Register<WirraUi::UiMessagesPublisherService>().AsImplementedInterfaces();
        builder.Register<MenuPanelService>().AsImplementedInterfaces();
        container = builder.Build();
        panel = container->Resolve<IMenuPanelService>();
        opens = container->Resolve<Engine::Msg::ISubscriber<WirraUi::MessageOpenWindow>>()->Subscribe(
            [this](const WirraUi::MessageOpenWindow& m) {
                // A message names its window either by type or by name. The type is looked at
                // first, and the name is used only when no type is set.
                const std::string window = m.Type ? (*m.Type == typeid(Ui::Sandbox::Windows::SandboxMainWindow)
                                                         ? std::string("type SandboxMainWindow")
                                                         : std::string("another type"))
                                                  : "name " + m.Name;
                // OpenedWindow is read while the message is being delivered, so the entry records
                // whether the panel published before or after it changed the property.
                events.push_back("open " + window + " while opened is '" + panel->OpenedWindow().Value() + "'");
            });
        opened =
            panel->OpenedWindow().Subscribe([this](const std::string& v) { events.push_back("opened '" + v + "'"); });
        // Drops what was recorded while subscribing, such as the property's current value, so that
        // a case lists only the events its own calls cause.
        events.clear();
    }
    // The property subscription ends before the container that owns the panel is disposed, so
    // nothing done during disposal is written to the list.
    void TearDown() override {
        opened->Dispose();
        container->Dispose();
    }

    std::shared_ptr<Engine::Di::Container> container;
    std::shared_ptr<IMenuPanelService> panel;
    Engine::Msg::Subscription opens;
    Engine::Rx::DisposablePtr opened;
    std::vector<std::string> events;
};

// A sequence of panel calls with the full list of events it must cause and the value OpenedWindow
// must end with.
struct PanelCase {
    const char* Name;
    std::function<void(IMenuPanelService&)> Act;
    std::vector<std::string> Events;
    std::string OpenedAfter;
    // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
    // failing case would be shown as raw bytes.
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.Name; }
};

class MenuPanelOrder : public MenuPanelServiceTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanelOrder, PublishesAndFollowsTheOpenMenuInOrder) {
    const PanelCase& c = GetParam();
    c.Act(*panel);
    // Comparing whole vectors checks order and count together, so an extra or repeated message
    // fails just as a missing one does.
    EXPECT_EQ(events, c.Events);
    EXPECT_EQ(panel->OpenedWindow().Value(), c.OpenedAfter);
}

// The empty value shows that the message goes out first and OpenedWindow takes the new name
// afterwards.
const std::string OPEN_SPAWN = "open name SpawnMenuWindow while opened is ''";
// Here the order is reversed: OpenedWindow is already empty when the main window's message goes
// out. If no menu was open the value does not change, so closing then gives this entry alone, with
// no "opened ''" before it.
const std::string OPEN_HUD = "open type SandboxMainWindow while opened is ''";

INSTANTIATE_TEST_SUITE_P(
    MenuPanel, MenuPanelOrder,
    ::testing::Values(
        PanelCase{"SelectingOpensTheMenuBeforeOpenedWindowChanges",
                  [](IMenuPanelService& p) { p.SelectMenu("SpawnMenuWindow"); },
                  {OPEN_SPAWN, "opened 'SpawnMenuWindow'"},
                  "SpawnMenuWindow"},
        PanelCase{"SelectingTheOpenMenuEmptiesOpenedWindowBeforeTheHudOpens",
                  [](IMenuPanelService& p) {
                      // Selecting the same name twice works as a toggle: the second call closes
                      // the menu and ends with the same events as CloseMenu.
                      p.SelectMenu("SpawnMenuWindow");
                      p.SelectMenu("SpawnMenuWindow");
                  },
                  {OPEN_SPAWN, "opened 'SpawnMenuWindow'", "opened ''", OPEN_HUD},
                  ""},
        PanelCase{"SelectingAnotherMenuOpensItOverTheOpenOne",
                  [](IMenuPanelService& p) {
                      // Switching menus goes straight from one name to the other. OpenedWindow
                      // never passes through the empty value and no message for the main window is
                      // sent in between.
                      p.SelectMenu("SpawnMenuWindow");
                      p.SelectMenu("ShopMenuWindow");
                  },
                  {OPEN_SPAWN, "opened 'SpawnMenuWindow'", "open name ShopMenuWindow while opened is 'SpawnMenuWindow'",
                   "opened 'ShopMenuWindow'"},
                  "ShopMenuWindow"},
        PanelCase{"ClosingWithNoMenuOpenStillOpensTheHud", [](IMenuPanelService& p) { p.CloseMenu(); }, {OPEN_HUD}, ""},
        PanelCase{
            "AMenuClosedOpensAgainOnTheNextSelect",
            [](IMenuPanelService& p) {
                // After a close the panel no longer remembers the name, so the third call opens
                // the menu with the same two events as the first instead of toggling it shut.
                p.SelectMenu("SpawnMenuWindow");
                p.CloseMenu();
                p.SelectMenu("SpawnMenuWindow");
            },
            {OPEN_SPAWN, "opened 'SpawnMenuWindow'", "opened ''", OPEN_HUD, OPEN_SPAWN, "opened 'SpawnMenuWindow'"},
            "SpawnMenuWindow"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
