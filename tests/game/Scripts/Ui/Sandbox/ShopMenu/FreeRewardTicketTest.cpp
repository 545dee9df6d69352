// The shop's free-ticket button: one watched rewarded ad adds exactly one stored ticket; an ad closed
// early or no ad at all adds none.
#include "Scripts/Ui/Sandbox/ShopMenu/ShopPresentersFactory.h"

#include "game/Scripts/Ticket/ScriptedAdvService.h"

#include "engine/msg/MessageBroker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using Engine::Store::KeyValueStore;
using Ticket::Testing::ScriptedAdvService;
namespace fs = std::filesystem;

namespace {

// Joins a scripted ad service, a real ticket wallet and the presenter made by the shop's factory.
// A click asks for an ad, the test decides how the ad ends, and the wallet and the store show what
// was paid.
class FreeRewardTicketTest : public EngineTest {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // real path is known after the call. A new directory for each test means the ticket count
        // starts at 0.
        std::string pattern = (fs::temp_directory_path() / "free-ticket-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        KeyValueStore::Open((_dir / KeyValueStore::FILE_NAME).string());
        _object = Engine::GameObject::Create("FreeTicketButton");
        _widget = _object->AddComponent<Ui::Widget::ShopButtonWidget>();
        _wallet = std::make_shared<Ticket::TicketService>(nullptr, nullptr, _shop);
        _presenter = Ui::Sandbox::ShopMenu::ShopPresentersFactory(_ads, _wallet).CreateFreeTicketPresenter(*_widget);
    }
    void TearDown() override {
        // The presenter goes before the object carrying its widget, and the store is closed before
        // its directory is deleted.
        _presenter->Dispose();
        _wallet->Dispose();
        Engine::SceneManager::DestroyImmediate(_object);
        KeyValueStore::Close();
        fs::remove_all(_dir);
    }

    fs::path _dir;
    Engine::GameObject* _object = nullptr;
    Ui::Widget::ShopButtonWidget* _widget = nullptr;
    std::shared_ptr<ScriptedAdvService> _ads = std::make_shared<ScriptedAdvService>();
    std::shared_ptr<Engine::Msg::MessageBroker<Ticket::ShowShopMenu>> _shop =
        std::make_shared<Engine::Msg::MessageBroker<Ticket::ShowShopMenu>>();
    std::shared_ptr<Ticket::TicketService> _wallet;
    std::shared_ptr<Ui::Sandbox::ShopMenu::FreeRewardTicketElementPresenter> _presenter;
};

TEST_F(FreeRewardTicketTest, AWatchedAdAddsOneTicketAndNothingElseDoes) {
    enum class End { Watched, ClosedEarly, NoAd };
    struct Case {
        const char* what;
        End end;
        int added;
    };
    // Runs on through the cases because the wallet is not reset between them: 1, 1, 1, then 2.
    int expected = 0;
    for (const Case c : {Case{"watched", End::Watched, 1}, Case{"closed early", End::ClosedEarly, 0},
                         Case{"no ad loaded", End::NoAd, 0}, Case{"watched again", End::Watched, 1}}) {
        SCOPED_TRACE(c.what);
        // Set before the click, since the click is what requests the ad.
        _ads->NoFill = c.end == End::NoAd;
        _presenter->OnClick();
        ASSERT_EQ(_ads->Requests.back(), "TicketWatched");
        if (c.end == End::Watched) _ads->Finish();
        if (c.end == End::ClosedEarly) _ads->CloseEarly();
        _ads->Finish(); // a late or repeated end pays nothing more
        expected += c.added;
        EXPECT_EQ(_wallet->CurrentTicketsCount(), expected);
        // The stored number must match the one in memory after each case, not just at the end.
        EXPECT_EQ(KeyValueStore::GetInt(Ticket::TicketService::TICKET_KEY, 0), expected);
    }
}

TEST_F(FreeRewardTicketTest, ARewardArrivingAfterTheShopIsGoneStillAddsItsTicket) {
    _presenter->OnClick();
    _presenter->Dispose();
    Engine::SceneManager::DestroyImmediate(_object);
    // TearDown destroys _object, so the pointer must name a living object again. It also disposes
    // the presenter a second time.
    _object = Engine::GameObject::Create("placeholder");
    _ads->Finish();
    EXPECT_EQ(_wallet->CurrentTicketsCount(), 1);
}

} // namespace
