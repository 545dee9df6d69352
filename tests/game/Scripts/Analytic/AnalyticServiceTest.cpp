// The analytics fan-out: every adapter in registration order, progression events to progression adapters
// only, a throwing adapter skipped without stopping the rest or reaching the caller, and the adapter map.
#include "Scripts/Analytic/AnalyticService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/Project/ProjectAnalyticInstaller.h"
#include "game/Scripts/Analytic/RecordingAnalyticAdapter.h"

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Analytic;

namespace {

/// Writes "<name>:<event>" into a journal shared by several adapters; can be made to throw.
class JournalAdapter final : public Engine::Di::Implements<IAnalyticAdapter> {
public:
    // The journal is a borrowed pointer that the adapter never frees, so it must outlive the
    // adapter. Adapters given the same pointer write into one list, which is what makes the order
    // between them visible.
    JournalAdapter(std::string name, std::vector<std::string>* journal, bool throws = false)
        : _name(std::move(name)), _journal(journal), _throws(throws) {}
    // The entry is written before the throw, so an adapter that fails still proves it was called.
    // With the names swapped around, a failing adapter would look the same as one that was
    // skipped.
    void Send(const std::string& args) override {
        _journal->push_back(_name + ":" + args);
        if (_throws) throw std::runtime_error("adapter " + _name + " failed");
    }

private:
    std::string _name;
    std::vector<std::string>* _journal;
    bool _throws;
};

// Holds what a built service depends on for the length of a test: the journal its adapters write
// to and the container that made it. Tests call Build once, with the adapters in the order they
// want to see in the journal.
class AnalyticServiceTest : public EngineTest {
protected:
    /// The service as the container builds it, with `adapters` registered in this order.
    std::shared_ptr<IAnalyticService> Build(const std::vector<std::shared_ptr<IAnalyticAdapter>>& adapters) {
        Engine::Di::ContainerBuilder builder;
        // The element type is the base interface, so each instance is registered as
        // IAnalyticAdapter whatever its concrete class. The service has to find out for itself
        // which of them also take progression events.
        for (const auto& adapter : adapters) builder.RegisterInstance(adapter);
        builder.Register<AnalyticService>().AsImplementedInterfaces();
        // The container is kept in the fixture instead of a local, so it is still alive while the
        // test uses the service that Build returns.
        container = builder.Build();
        return container->Resolve<IAnalyticService>();
    }

    std::vector<std::string> journal;
    // Declared after the journal and therefore destroyed before it, so adapters still held by the
    // container at teardown never point at a dead journal.
    std::shared_ptr<Engine::Di::Container> container;
};

TEST_F(AnalyticServiceTest, ADesignEventReachesEveryAdapterInRegistrationOrder) {
    auto service = Build(
        {std::make_shared<JournalAdapter>("first", &journal), std::make_shared<JournalAdapter>("second", &journal)});
    service->SendEvent("TicketUsage:Pistol");
    service->SendEvent("Reward:TicketWatched");
    // The journal is grouped by event, not by adapter: both adapters get the first event before
    // either gets the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:TicketUsage:Pistol", "second:TicketUsage:Pistol",
                                                 "first:Reward:TicketWatched", "second:Reward:TicketWatched"}));
}

TEST_F(AnalyticServiceTest, WithNoAdapterAnEventGoesNowhereQuietly) {
    auto service = Build({});
    EXPECT_NO_THROW(service->SendEvent("TicketUsage:Pistol"));
    EXPECT_NO_THROW(service->SendProgression(ProgressionEventStatus::Start, "a"));
}

class ThrowingAdapterTest : public AnalyticServiceTest, public ::testing::WithParamInterface<int> {};

// With parameter 1, a1 writes its entry and then throws; a2 must still be called, SendEvent must
// return normally, and the log must contain "adapter a1 failed". The expected journal is the same
// for every parameter because the thrower records first.
TEST_P(ThrowingAdapterTest, AThrowingAdapterIsLoggedAndTheOthersStillGetTheEvent) {
    std::vector<std::shared_ptr<IAnalyticAdapter>> adapters;
    // Exactly one of the three adapters throws, the one whose index equals the parameter.
    for (int i = 0; i < 3; ++i)
        adapters.push_back(std::make_shared<JournalAdapter>("a" + std::to_string(i), &journal, i == GetParam()));
    auto service = Build(adapters);
    EXPECT_NO_THROW(service->SendEvent("TicketUsage:Knife")) << "the caller (a ticket spend, an ad) never sees it";
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a0:TicketUsage:Knife", "a1:TicketUsage:Knife", "a2:TicketUsage:Knife"}));
    EXPECT_TRUE(testLog.Contains("adapter a" + std::to_string(GetParam()) + " failed"));
}

// Covers a failure in the first, middle and last place. At 0 two adapters still have to be reached
// after the throw, at 1 one, and at 2 none, which leaves the check that the exception does not
// escape from the end of the loop.
INSTANTIATE_TEST_SUITE_P(Positions, ThrowingAdapterTest, ::testing::Values(0, 1, 2));

TEST_F(AnalyticServiceTest, ProgressionEventsGoOnlyToProgressionAdaptersInOrder) {
    auto plain = std::make_shared<JournalAdapter>("plain", &journal);
    auto first = std::make_shared<RecordingAnalyticAdapter>();
    auto second = std::make_shared<RecordingAnalyticAdapter>();
    // The plain adapter stands between the two progression adapters, so the service has to step
    // over it and carry on; stopping there would leave the second one empty.
    auto service = Build({first, plain, second});
    service->SendProgression(ProgressionEventStatus::Start, "World1");
    service->SendProgression(ProgressionEventStatus::Fail, "World1", "Boss");
    // The overload without a second part is recorded with an empty Progression02, hence the "" in
    // the first entry.
    const std::vector<RecordingAnalyticAdapter::Progression> expected{{ProgressionEventStatus::Start, "World1", ""},
                                                                      {ProgressionEventStatus::Fail, "World1", "Boss"}};
    EXPECT_EQ(first->Progressions, expected);
    EXPECT_EQ(second->Progressions, expected);
    // An empty journal also rules out a progression event being turned into an ordinary Send for
    // adapters that do not know progressions.
    EXPECT_TRUE(journal.empty()) << "a design-only adapter gets no progression event";
    service->SendEvent("TicketUsage:Pistol");
    EXPECT_EQ(first->Events, std::vector<std::string>{"TicketUsage:Pistol"})
        << "and progression adapters get design events";
}

TEST_F(AnalyticServiceTest, AddedAdaptersAreFoundUnderTheirTypeOrKeyOnly) {
    // A local empty type is enough for a key, since it serves purely as a template argument and is
    // never instantiated.
    struct Key {};
    auto service = Build({});
    std::shared_ptr<RecordingAnalyticAdapter> found;
    // A failed lookup returns false and leaves the caller's pointer null, so callers can test
    // either one.
    EXPECT_FALSE(service->TryGetAdapter(found));
    EXPECT_EQ(found, nullptr);

    auto byType = std::make_shared<RecordingAnalyticAdapter>();
    service->AddAdapter(byType);
    ASSERT_TRUE(service->TryGetAdapter(found));
    EXPECT_EQ(found, byType);

    auto byKey = std::make_shared<RecordingAnalyticAdapter>();
    service->AddAdapter<RecordingAnalyticAdapter, Key>(byKey);
    // found still holds byType from the earlier lookup, so the return value and the comparison are
    // both needed here.
    ASSERT_TRUE(service->TryGetAdapter(found));
    EXPECT_EQ(found, byType) << "a keyed adapter does not replace the one under its type";
    // The service was built with no registered adapters, so this event has no receiver; AddAdapter
    // fills the lookup map and does not extend the list that SendEvent walks.
    service->SendEvent("x");
    EXPECT_TRUE(byType->Events.empty()) << "added adapters are not part of the fan-out";
}

TEST_F(AnalyticServiceTest, AnInstallerWithoutItsSdkTemplateLogsItAndTheServiceStillTakesEvents) {
    Game::RegisterTypes();
    auto* scope = Engine::GameObject::Create("ProjectScope");
    // The component is created bare, with no template assigned to its field, which is the
    // misconfigured state this test is about.
    auto* installer = scope->AddComponent<Installer::Project::ProjectAnalyticInstaller>();
    Engine::Di::ContainerBuilder builder;
    installer->Install(builder);
    container = builder.Build();
    // Resolving is inside the checked expression, so a service that cannot be built fails the test
    // just as a throwing SendEvent does.
    EXPECT_NO_THROW(container->Resolve<IAnalyticService>()->SendEvent("TicketUsage:Pistol"));
    EXPECT_TRUE(testLog.Contains("field _analyticsObject has no template", Engine::LogLevel::Error));
}

} // namespace
