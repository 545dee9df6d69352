// The supply crates of the shipped sandbox with the wallet, the markers and the shop as the running game
// has them: the marker shows while the player is close, in sight and not behind a wall; the ticket
// button gives the crate's item and selects it a tenth of a second later; with no ticket it opens the
// shop on its tickets tab, and the shop's hide button returns to the menu open before.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/ItemSupplyInteraction.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ticket/TicketCountView.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuController.h"
#include "Scripts/Ui/Widget/ShopButtonWidget.h"
#include "Scripts/Ui/WorldSpaceUIService.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/services/JsonlAnalyticsSdk.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>
#include <string>

using Core::Entity::InteractionLogic::ContainerItemSupplyInteraction;
using Engine::Store::KeyValueStore;
using Ticket::TicketService;

namespace {

class SupplyCrateTest : public PlayerGameFixture {
protected:
    void SetUp() override {
        PlayerGameFixture::SetUp();
        if (HasFatalFailure()) return;
        menus = Sandbox()->Resolve<Core::Services::IMenuPanelService>();
        wallet = Sandbox()->Resolve<Ticket::ITicketService>();
        shop = Sandbox()->Resolve<Ui::Sandbox::ShopMenu::ShopMenuController>();
        RunFrames(10); // the crates' watch has looked for the player
    }
    void PresetStore() override {
        if (_presetTickets >= 0) KeyValueStore::SetInt(TicketService::TICKET_KEY, _presetTickets);
    }

    /// The live crate spawned from the factory entry `key`.
    static ContainerItemSupplyInteraction* Crate(const std::string& name) {
        for (auto* crate : Engine::SceneManager::FindObjectsOfType<ContainerItemSupplyInteraction>())
            if (crate->GetGameObject().ActiveInHierarchy() && crate->GetGameObject().Name().starts_with(name))
                return crate;
        return nullptr;
    }
    static void Click(Ui::Widget::ButtonWidget* widget) {
        ASSERT_TRUE(widget && widget->Button()) << "the marker has the button";
        widget->Button()->OnClick().Invoke();
    }
    Engine::Transform& CameraTransform() const {
        auto* brain = dynamic_cast<Engine::Cameras::CameraBrain*>(cameraService->CurrentBrain());
        return brain->OutputCamera()->GetTransform();
    }
    /// The entry of `id` in the body's inventory; null when none.
    Core::Inventory::Items::ItemContext* Entry(const std::string& id) const {
        for (const auto& pair : Body()->Inventory->InventoryItems())
            if (pair.Id() == id) return pair.ItemContext.Get();
        return nullptr;
    }

    int _presetTickets = -1;
    std::shared_ptr<Core::Services::IMenuPanelService> menus;
    std::shared_ptr<Ticket::ITicketService> wallet;
    std::shared_ptr<Ui::Sandbox::ShopMenu::ShopMenuController> shop;
};

class SupplyCrateWithOneTicketTest : public SupplyCrateTest {
protected:
    SupplyCrateWithOneTicketTest() { _presetTickets = 1; }
};

TEST_F(SupplyCrateTest, TheCratesNearTheStartShowTheirMarkersWithCountAndIcon) {
    struct Case {
        const char* crate;
        const char* count;
        const char* icon;
    };
    for (const Case c :
         {Case{"SupplyCrateGrenades", "x3", "ui/icons/grenade"}, Case{"SupplyCrateRifle", "x1", "ui/icons/rifle"}}) {
        SCOPED_TRACE(c.crate);
        ContainerItemSupplyInteraction* crate = Crate(c.crate);
        ASSERT_NE(crate, nullptr);
        EXPECT_TRUE(crate->PlayerIsNear());
        Ui::WorldSpaceSupplyBox* marker = crate->CurrentButton();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->Target.Get(), &crate->GetTransform());
        EXPECT_EQ(marker->Count()->Text(), c.count);
        EXPECT_EQ(marker->Icon_holder()->Sprite(), c.icon);
        EXPECT_TRUE(marker->GetGameObject().ActiveInHierarchy());
        // The marker shrinks with the camera's distance.
        const float cameraDistance = glm::distance(CameraTransform().Position(), crate->GetTransform().Position());
        EXPECT_NEAR(marker->GetTransform().LocalScale().x, 5.0f / std::max(cameraDistance, 1.0f), 1e-3f);
    }
    EXPECT_EQ(wallet->CurrentTicketsCount(), 0) << "a fresh store starts with no ticket";
}

TEST_F(SupplyCrateTest, TheMarkerFollowsTheDistanceTheViewAndWalls) {
    ContainerItemSupplyInteraction* crate = Crate("SupplyCrateGrenades");
    ASSERT_NE(crate, nullptr);
    const Engine::Vector3 look = Body()->LookAtTransform()->Position();
    Engine::Vector3 forward = CameraTransform().Forward();
    forward.y = 0;
    forward = glm::normalize(forward);
    Engine::GameObject* wall = nullptr;
    struct Case {
        const char* what;
        float distance; // from the look-at point, along the view
        bool wall;
        bool shown;
    };
    // Each hiding case follows a shown one, so it is the case itself that hides the marker.
    for (const Case c :
         {Case{"2.9 ahead", 2.9f, false, true}, Case{"2.9 ahead behind a wall", 2.9f, true, false},
          Case{"2.5 ahead, the wall gone", 2.5f, false, true}, Case{"behind the camera", 0, false, false},
          Case{"2.5 ahead again", 2.5f, false, true}, Case{"3.1 ahead", 3.1f, false, false}}) {
        SCOPED_TRACE(c.what);
        const bool behindCamera = c.distance == 0;
        // Behind the camera the crate is farther than 3 from the player, so the reach is widened there
        // to leave the view alone to decide.
        crate->InteractDistance = behindCamera ? 10.0f : 3.0f;
        const Engine::Vector3 at = behindCamera ? CameraTransform().Position() - CameraTransform().Forward() * 0.5f
                                                : look + forward * c.distance;
        crate->GetTransform().SetPosition(at);
        if (c.wall) {
            wall = Engine::GameObject::Create("Wall");
            wall->SetLayer(Utils::Constants::Layers::EnvironmentLayer());
            wall->GetTransform().SetPosition((at + CameraTransform().Position()) * 0.5f);
            wall->AddComponent<Engine::Physics::BoxCollider>()->SetSize({4, 4, 0.2f});
            wall->GetTransform().SetRotation(CameraTransform().Rotation());
        } else if (wall) {
            Engine::SceneManager::Destroy(wall);
            wall = nullptr;
        }
        RunFrames(7); // a little over one look of the watch
        EXPECT_EQ(crate->PlayerIsNear(), c.shown);
        EXPECT_EQ(crate->CurrentButton() != nullptr, c.shown);
    }
}

TEST_F(SupplyCrateWithOneTicketTest, ATicketGivesTheCratesItemsAndSelectsThemATenthLater) {
    ContainerItemSupplyInteraction* crate = Crate("SupplyCrateGrenades");
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(wallet->CurrentTicketsCount(), 1);
    Core::Inventory::Items::ItemContext* before = Entry("grenade");
    const int had = before ? before->CurrentQuantity() : 0;
    ASSERT_NE(Body()->Inventory->SelectedItem(), before ? before : nullptr) << "the grenade is not held yet";

    ASSERT_NO_FATAL_FAILURE(Click(crate->CurrentButton()->TicketButton()));
    Core::Inventory::Items::ItemContext* grenades = Entry("grenade");
    ASSERT_NE(grenades, nullptr);
    EXPECT_EQ(grenades->CurrentQuantity(), had + 3);
    EXPECT_NE(Body()->Inventory->SelectedItem(), grenades) << "selected only after the delay";
    EXPECT_EQ(wallet->CurrentTicketsCount(), 0);
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 0);
    EXPECT_NE(crate->CurrentButton(), nullptr) << "the crate keeps its marker";

    RunFrames(7);
    EXPECT_EQ(Body()->Inventory->SelectedItem(), grenades);
    EXPECT_TRUE(testLog.Contains("TicketUsage:Take supply:Grenades"));
}

TEST_F(SupplyCrateTest, WithNoTicketTheShopOpensOnItsTicketsTabAndHidesBackToTheMenuBefore) {
    ContainerItemSupplyInteraction* crate = Crate("SupplyCrateRifle");
    ASSERT_NE(crate, nullptr);
    const auto* view = shop->View();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* before; // the menu open when the ticket button is pressed
    };
    for (const Case c : {Case{""}, Case{"SpawnMenuWindow"}}) {
        SCOPED_TRACE(std::string("before: ") + c.before);
        if (*c.before) menus->SelectMenu(c.before);
        RunFrames(2);
        ASSERT_EQ(menus->OpenedWindow().Value(), c.before);
        ASSERT_NO_FATAL_FAILURE(Click(crate->CurrentButton()->TicketButton()));
        RunFrames(2);
        EXPECT_EQ(menus->OpenedWindow().Value(), "ShopMenuWindow");
        ASSERT_NE(shop->SelectedPanel(), nullptr);
        EXPECT_EQ(shop->SelectedPanel()->ShopPanelData().PanelId(), "tickets");
        EXPECT_TRUE(shop->OpenedFromMessage());
        EXPECT_EQ(Entry("rifle"), nullptr) << "nothing is given";
        view->HideButton()->OnClick().Invoke();
        RunFrames(12);
        EXPECT_EQ(menus->OpenedWindow().Value(), c.before);
        EXPECT_FALSE(shop->OpenedFromMessage());
        if (*c.before) menus->CloseMenu();
        RunFrames(12);
    }
    EXPECT_EQ(wallet->CurrentTicketsCount(), 0);
}

TEST_F(SupplyCrateTest, TheShopOpenedFromItsTabClosesToTheHudAndARequestOnlyChangesItsTab) {
    menus->SelectMenu("ShopMenuWindow");
    RunFrames(2);
    ASSERT_EQ(menus->OpenedWindow().Value(), "ShopMenuWindow");
    EXPECT_FALSE(shop->OpenedFromMessage());
    // A request while the shop is open keeps it open; an unknown tab is logged and the tab stays.
    Sandbox()->Resolve<Engine::Msg::IPublisher<Ticket::ShowShopMenu>>()->Publish(Ticket::ShowShopMenu("gems", ""));
    EXPECT_EQ(menus->OpenedWindow().Value(), "ShopMenuWindow");
    EXPECT_EQ(shop->SelectedPanel()->ShopPanelData().PanelId(), "tickets");
    EXPECT_TRUE(testLog.Contains("no tab \"gems\"", Engine::LogLevel::Error));
    shop->View()->HideButton()->OnClick().Invoke();
    RunFrames(12);
    EXPECT_EQ(menus->OpenedWindow().Value(), "");
}

TEST_F(SupplyCrateWithOneTicketTest, WithoutABodyNoMarkerShowsAndNoTicketIsTaken) {
    ContainerItemSupplyInteraction* crate = Crate("SupplyCrateGrenades");
    ASSERT_NE(crate, nullptr);
    spawnService->RemovePlayerContext();
    RunFrames(80); // the watch waits 1.1 s a round without a body
    EXPECT_FALSE(crate->PlayerIsNear());
    EXPECT_EQ(crate->CurrentButton(), nullptr);
    crate->TicketPresenter()->Click();
    EXPECT_EQ(wallet->CurrentTicketsCount(), 1);
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 1);
    EXPECT_EQ(menus->OpenedWindow().Value(), "") << "no shop for a player who cannot take the item";
}

TEST_F(SupplyCrateWithOneTicketTest, TheCounterShowsTheBalanceAsSoonAsItChanges) {
    std::vector<Ticket::TicketCountView*> counters;
    for (auto* view : Engine::SceneManager::FindObjectsOfType<Ticket::TicketCountView>())
        if (view->GetGameObject().ActiveInHierarchy()) counters.push_back(view);
    ASSERT_EQ(counters.size(), 1u) << "one counter, shown over the HUD";
    EXPECT_EQ(counters[0]->Count()->Text(), "1");
    wallet->AddTickets(2);
    EXPECT_EQ(counters[0]->Count()->Text(), "3");
    menus->SelectMenu("CharacterMenuWindow");
    RunFrames(2);
    EXPECT_TRUE(counters[0]->GetGameObject().ActiveInHierarchy()) << "the menus list it too";
}

// The road a player takes with no ticket: the crate's ticket button opens the shop, its free-ticket
// button shows a rewarded ad that pauses the game, the ad's end resumes it and pays one ticket, and that
// ticket then buys the crate's grenades; the store and the analytics file record each step.
TEST_F(SupplyCrateTest, NoTicketToShopToAdToTicketToGrenades) {
    ContainerItemSupplyInteraction* crate = Crate("SupplyCrateGrenades");
    ASSERT_NE(crate, nullptr);
    auto pause = Sandbox()->Resolve<Core::Pause::IPauseService>();
    ASSERT_NO_FATAL_FAILURE(Click(crate->CurrentButton()->TicketButton()));
    RunFrames(2);
    ASSERT_EQ(menus->OpenedWindow().Value(), "ShopMenuWindow");

    Ui::Widget::ShopButtonWidget* free = nullptr;
    for (auto* widget : Engine::SceneManager::FindObjectsOfType<Ui::Widget::ShopButtonWidget>())
        if (widget->GetGameObject().ActiveInHierarchy()) free = widget;
    ASSERT_NO_FATAL_FAILURE(Click(free));
    RunFrames(2);
    EXPECT_TRUE(pause->IsPaused()) << "the ad pauses the game";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(wallet->CurrentTicketsCount(), 0) << "nothing before the ad ends";

    // The desktop ad counts down in real time; the frames go on meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (wallet->CurrentTicketsCount() == 0 && std::chrono::steady_clock::now() < giveUp) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    RunFrames(2);
    ASSERT_EQ(wallet->CurrentTicketsCount(), 1);
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 1);
    EXPECT_FALSE(pause->IsPaused()) << "the game resumes when the ad closes";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    shop->View()->HideButton()->OnClick().Invoke();
    RunFrames(12);
    ASSERT_EQ(menus->OpenedWindow().Value(), "");
    ASSERT_NE(crate->CurrentButton(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(crate->CurrentButton()->TicketButton()));
    RunFrames(7);
    ASSERT_NE(Entry("grenade"), nullptr);
    EXPECT_EQ(Body()->Inventory->SelectedItem(), Entry("grenade"));
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 0);

    std::ifstream analytics(Engine::Services::JsonlAnalyticsSdk::PathInDataDirectory());
    std::vector<std::string> events;
    for (std::string line; std::getline(analytics, line);)
        for (const char* wanted : {"\"Reward:TicketWatched\"", "\"TicketUsage:Take supply:Grenades\""})
            if (line.find(wanted) != std::string::npos) events.push_back(wanted);
    EXPECT_EQ(events, (std::vector<std::string>{"\"Reward:TicketWatched\"", "\"TicketUsage:Take supply:Grenades\""}));
}

} // namespace
