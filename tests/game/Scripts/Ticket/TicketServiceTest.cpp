/*
 * Checks the ticket wallet against a real store file: what a spend does and in which order, how a
 * spend without tickets is refused, and what is still stored after a reopen or in another process.
 * SetUp opens the store in a temporary directory of its own, and a wallet has to be made after
 * that because it reads its balance when built. The use callbacks and the analytics adapter write
 * into one journal, so their order can be compared as a list. TearDown disposes the wallet before
 * it closes the store and deletes the directory.
 */
#include "Scripts/Ticket/TicketService.h"

#include "Scripts/Analytic/AnalyticService.h"

#include "engine/msg/MessageBroker.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Engine::Store::KeyValueStore;
using Ticket::ShowShopMenu;
using Ticket::TicketService;
namespace fs = std::filesystem;

namespace {

/// Writes each event into a journal shared with the test, noting whether the spend's log line was
/// already written when the event arrived.
class JournalAdapter final : public Engine::Di::Implements<Analytic::IAnalyticAdapter> {
public:
    JournalAdapter(std::vector<std::string>& journal, Engine::LogCapture& log) : _journal(journal), _log(log) {}
    void Send(const std::string& args) override {
        // The suffix appears only when the log line came first. The spend test expects the event
        // without it, which proves that the event is sent before the log line is written.
        _journal.push_back("event " + args + (_log.Contains("Used Ticket for :") ? " after log" : ""));
    }

private:
    std::vector<std::string>& _journal;
    Engine::LogCapture& _log;
};

/// A wallet on an engine store file of its own, with recording analytics and a shop-request broker.
class TicketServiceTest : public EngineTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tickets-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // directory name is valid only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        KeyValueStore::Open(StorePath());
        _shopRequests = _shopBroker->Subscribe([this](const ShowShopMenu& m) { _requests.push_back(m); });
    }
    void TearDown() override {
        // Null when a test did not build a wallet.
        if (_wallet) _wallet->Dispose();
        KeyValueStore::Close();
        fs::remove_all(_dir);
    }
    std::string StorePath() const { return (_dir / KeyValueStore::FILE_NAME).string(); }
    /// A wallet built now, reading the balance the store holds.
    TicketService& MakeWallet() {
        auto adapter = std::make_shared<JournalAdapter>(_journal, testLog);
        auto analytics = std::make_shared<Analytic::AnalyticService>(
            std::vector<std::shared_ptr<Analytic::IAnalyticAdapter>>{adapter});
        // Replaces the previous wallet, so a reference returned by an earlier call must not be
        // used after this one.
        _wallet = std::make_unique<TicketService>(nullptr, analytics, _shopBroker);
        return *_wallet;
    }
    void Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open(StorePath());
    }

    fs::path _dir;
    std::shared_ptr<Engine::Msg::MessageBroker<ShowShopMenu>> _shopBroker =
        std::make_shared<Engine::Msg::MessageBroker<ShowShopMenu>>();
    Engine::Msg::Subscription _shopRequests;
    std::vector<ShowShopMenu> _requests;
    std::vector<std::string> _journal;
    std::unique_ptr<TicketService> _wallet;
};

TEST_F(TicketServiceTest, SpendingTheLastTicketStoresFirstThenUsesThenReportsThenLogs) {
    KeyValueStore::SetInt(TicketService::TICKET_KEY, 1);
    TicketService& wallet = MakeWallet();
    std::vector<int> announced;
    // Subscribing announces the current balance at once, which is why the list below starts with 1
    // before the spend adds 0.
    auto subscription = wallet.TicketCountChanged().Subscribe([&](int count) {
        announced.push_back(count);
        // The store holds the new balance before anyone hears of it.
        EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), count);
    });
    // The callback reads the balance while it runs and must already see 0, so the ticket is taken
    // before it is used.
    const bool used =
        wallet.TryUseTicket([&] { _journal.push_back("use, balance " + std::to_string(wallet.CurrentTicketsCount())); },
                            "Take supply:Grenade");

    EXPECT_TRUE(used);
    EXPECT_EQ(wallet.CurrentTicketsCount(), 0);
    EXPECT_EQ(announced, (std::vector<int>{1, 0}));
    EXPECT_EQ(_journal, (std::vector<std::string>{"use, balance 0", "event TicketUsage:Take supply:Grenade"}));
    EXPECT_TRUE(testLog.Contains("<color='yellow'>Used Ticket for :</color> [<color='green'>TicketUsage:Take "
                                 "supply:Grenade</color>]",
                                 Engine::LogLevel::Debug));
    EXPECT_TRUE(_requests.empty());
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 0);
}

TEST_F(TicketServiceTest, WithNoTicketTheSpendIsRefusedAndTheShopIsAskedForOnce) {
    // A fresh store starts at 0; a balance driven below zero refuses the same way.
    ASSERT_FALSE(KeyValueStore::HasKey(TicketService::TICKET_KEY));
    for (int balance : {0, -2}) {
        SCOPED_TRACE(balance);
        // For 0 the key is left absent, so that pass also covers the balance a wallet takes from
        // an empty store.
        if (balance != 0) KeyValueStore::SetInt(TicketService::TICKET_KEY, balance);
        _requests.clear();
        _journal.clear();
        TicketService& wallet = MakeWallet();
        ASSERT_EQ(wallet.CurrentTicketsCount(), balance);
        int uses = 0;
        EXPECT_FALSE(wallet.TryUseTicket([&] { ++uses; }, "Take supply:Pistol"));
        EXPECT_EQ(uses, 0);
        EXPECT_EQ(wallet.CurrentTicketsCount(), balance);
        ASSERT_EQ(_requests.size(), 1u);
        EXPECT_EQ(_requests[0].ID, "tickets");
        EXPECT_EQ(_requests[0].LastDropId, "");
        EXPECT_TRUE(_journal.empty());
        EXPECT_FALSE(testLog.Contains("Used Ticket"));
    }
}

TEST_F(TicketServiceTest, AddedTicketsAreStoredAndANegativeCountLowersTheBalance) {
    TicketService& wallet = MakeWallet();
    struct Case {
        int add;
        int balance;
    };
    // The rows build on one another from 0: 0 + 1 = 1, 1 + 5 = 6, 6 - 4 = 2 and 2 - 3 = -1. The
    // balance is not held at zero. The fallback 99 is none of these, so a missing key would fail.
    for (const Case c : {Case{1, 1}, Case{5, 6}, Case{-4, 2}, Case{-3, -1}}) {
        SCOPED_TRACE(c.add);
        wallet.AddTickets(c.add);
        EXPECT_EQ(wallet.CurrentTicketsCount(), c.balance);
        EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, 99), c.balance);
    }
    Reopen();
    EXPECT_EQ(MakeWallet().CurrentTicketsCount(), -1);
}

TEST_F(TicketServiceTest, AClearedStoreDoesNotChangeTheBalanceHeldUntilTheNextChangeWritesIt) {
    KeyValueStore::SetInt(TicketService::TICKET_KEY, 4);
    TicketService& wallet = MakeWallet();
    KeyValueStore::DeleteAll();
    EXPECT_EQ(wallet.CurrentTicketsCount(), 4);
    // An empty callback is accepted and the spend still succeeds. The store then holds 4 - 1 = 3,
    // which shows that the wallet counts from its own balance and not from the cleared store.
    EXPECT_TRUE(wallet.TryUseTicket({}, "x"));
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 3);
}

TEST_F(TicketServiceTest, ASpendHasReachedTheDiskWhenTryUseTicketReturns) {
    KeyValueStore::SetInt(TicketService::TICKET_KEY, 3);
    // Closed before the fork so that parent and child do not share one open connection.
    KeyValueStore::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child spends on a connection of its own and is killed the moment the call returns.
        KeyValueStore::Open(StorePath());
        const bool used = MakeWallet().TryUseTicket({}, "durability");
        // _exit runs no destructors or exit handlers, so nothing after TryUseTicket can finish a
        // late write. It also keeps the child from returning into the test runner and deleting the
        // directory in TearDown. The exit code carries the result to the parent.
        _exit(used ? 0 : 1);
    }
    int status = 0;
    // The parent waits for the child to end before it opens the store, so it reads 3 - 1 = 2 from
    // what the child left behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    KeyValueStore::Open(StorePath());
    EXPECT_EQ(KeyValueStore::GetInt(TicketService::TICKET_KEY, -1), 2);
    EXPECT_EQ(MakeWallet().CurrentTicketsCount(), 2);
}

} // namespace
