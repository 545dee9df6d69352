// The marker buttons' presenters: the ad button pays only when the ad was watched, the ticket button
// only when a ticket was spent, neither takes anything while the listener can give nothing, and an
// answer arriving after the listener's object was destroyed is dropped.
#include "Scripts/Ui/WorldButtonPresenter.h"

#include "game/Scripts/Ticket/ScriptedAdvService.h"

#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using Engine::Store::KeyValueStore;
using Ticket::Testing::ScriptedAdvService;
namespace fs = std::filesystem;

namespace {

/// A listener on a scene object that counts its calls and can be told it has nothing to give.
class CountingListener final : public Engine::Component, public Ui::ICallbackListener {
public:
    void Callback() override { ++Calls; }
    bool CanPay() const override { return Payable; }
    int Calls = 0;
    bool Payable = true;
};

class WorldButtonPresenterTest : public EngineTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "world-button-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        KeyValueStore::Open((_dir / KeyValueStore::FILE_NAME).string());
        _object = Engine::GameObject::Create("Crate");
        _listener = _object->AddComponent<CountingListener>();
        _wallet = std::make_shared<Ticket::TicketService>(nullptr, nullptr, _shop);
        _shopRequests = _shop->Subscribe([this](const Ticket::ShowShopMenu&) { ++_shopOpened; });
    }
    void TearDown() override {
        _wallet->Dispose();
        if (_object) Engine::SceneManager::DestroyImmediate(_object);
        KeyValueStore::Close();
        fs::remove_all(_dir);
    }
    Ui::AdvWorldButtonPresenter MakeAdButton() { return {*_listener, *_listener, "Take supply:Grenades", _ads}; }
    Ui::TicketWorldButtonPresenter MakeTicketButton() {
        return {*_listener, *_listener, "Take supply:Grenades", _wallet};
    }

    fs::path _dir;
    Engine::GameObject* _object = nullptr;
    CountingListener* _listener = nullptr;
    std::shared_ptr<ScriptedAdvService> _ads = std::make_shared<ScriptedAdvService>();
    std::shared_ptr<Engine::Msg::MessageBroker<Ticket::ShowShopMenu>> _shop =
        std::make_shared<Engine::Msg::MessageBroker<Ticket::ShowShopMenu>>();
    std::shared_ptr<Ticket::TicketService> _wallet;
    Engine::Msg::Subscription _shopRequests;
    int _shopOpened = 0;
};

TEST_F(WorldButtonPresenterTest, TheAdButtonPaysOnlyForAWatchedAd) {
    auto button = MakeAdButton();
    button.Click();
    ASSERT_EQ(_ads->Requests, (std::vector<std::string>{"Take supply:Grenades"}));
    EXPECT_EQ(_listener->Calls, 0) << "nothing before the ad ends";
    _ads->Finish();
    EXPECT_EQ(_listener->Calls, 1);
    _ads->Finish();
    EXPECT_EQ(_listener->Calls, 1) << "one ad pays once";

    button.Click();
    _ads->CloseEarly();
    _ads->Finish();
    EXPECT_EQ(_listener->Calls, 1) << "an ad closed early pays nothing";
}

TEST_F(WorldButtonPresenterTest, AnAdThatEndsAfterTheCrateIsDestroyedIsDropped) {
    auto button = MakeAdButton();
    button.Click();
    ASSERT_TRUE(_ads->HasPending());
    Engine::SceneManager::DestroyImmediate(_object);
    _object = nullptr;
    _ads->Finish(); // would call a destroyed listener if the reward held it directly
    button.Click();
    EXPECT_EQ(_ads->Requests.size(), 1u) << "a destroyed crate's button asks for nothing more";
}

TEST_F(WorldButtonPresenterTest, TheTicketButtonSpendsOneTicketForOneCall) {
    _wallet->AddTickets(2);
    auto button = MakeTicketButton();
    button.Click();
    EXPECT_EQ(_listener->Calls, 1);
    EXPECT_EQ(_wallet->CurrentTicketsCount(), 1);
    EXPECT_EQ(KeyValueStore::GetInt(Ticket::TicketService::TICKET_KEY, -1), 1);
    button.Click();
    button.Click(); // none left: the shop is asked for, nothing is given
    EXPECT_EQ(_listener->Calls, 2);
    EXPECT_EQ(_wallet->CurrentTicketsCount(), 0);
    EXPECT_EQ(_shopOpened, 1);
}

TEST_F(WorldButtonPresenterTest, NeitherButtonTakesAnAdOrATicketWhileThereIsNothingToGive) {
    _wallet->AddTickets(1);
    _listener->Payable = false;
    MakeTicketButton().Click();
    MakeAdButton().Click();
    EXPECT_EQ(_wallet->CurrentTicketsCount(), 1);
    EXPECT_TRUE(_ads->Requests.empty());
    EXPECT_EQ(_listener->Calls, 0);
    EXPECT_EQ(_shopOpened, 0);
}

} // namespace
