// The SDK adapter: the SDK starts at the start phase (after the tracking question where the platform asks
// it), events before that are handed over unchanged, progression statuses convert by name, and a failing
// SDK never throws into the game.
#include "Scripts/Analytic/TallyrAdapter.h"

#include "support/EngineTest.h"
#include "support/RecordingAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Analytic;
using Engine::Services::TrackingAuthorizationStatus;

namespace {

// Drives the adapter against a recording SDK that writes each call as text into Calls, so one list
// shows both what was forwarded and in which order. The adapter and the test share the same SDK
// object, which lets a test set its switches, answer the tracking question or make it fail.
// Switches that affect the start have to be set before adapter.Start().
class TallyrAdapterTest : public EngineTest {
protected:
    std::shared_ptr<RecordingAnalyticsSdk> sdk = std::make_shared<RecordingAnalyticsSdk>();
    // Members are initialised in declaration order, so sdk must stay above the adapter that is
    // built from it.
    TallyrAdapter adapter{sdk};
};

TEST_F(TallyrAdapterTest, WithoutTheTrackingQuestionTheSdkStartsAtTheStartPhase) {
    adapter.Send("Reward:TicketWatched");
    EXPECT_FALSE(sdk->Initialized);
    adapter.Start();
    adapter.Send("TicketUsage:Pistol");
    EXPECT_EQ(sdk->Calls,
              (std::vector<std::string>{"design Reward:TicketWatched", "initialize", "design TicketUsage:Pistol"}))
        << "an event before the start is handed to the SDK unchanged";
}

class TrackingAnswerTest : public TallyrAdapterTest,
                           public ::testing::WithParamInterface<TrackingAuthorizationStatus> {};

TEST_P(TrackingAnswerTest, EveryAnswerToTheTrackingQuestionStartsTheSdk) {
    // Set before Start, because that is where the adapter chooses between initialising at once and
    // asking first.
    sdk->AsksForTracking = true;
    adapter.Start();
    EXPECT_EQ(sdk->Calls, std::vector<std::string>{"authorization"});
    EXPECT_FALSE(sdk->Initialized) << "the SDK waits for the answer";
    // Stops the test here if no callback was handed over, instead of calling an empty one on the
    // next line.
    ASSERT_TRUE(sdk->PendingAnswer);
    // Plays the platform's part by delivering the answer. A refusal has to start the SDK just as
    // consent does.
    sdk->PendingAnswer(GetParam());
    EXPECT_TRUE(sdk->Initialized);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrackingAnswerTest,
                         ::testing::Values(TrackingAuthorizationStatus::NotDetermined,
                                           TrackingAuthorizationStatus::Restricted, TrackingAuthorizationStatus::Denied,
                                           TrackingAuthorizationStatus::Authorized));

TEST_F(TallyrAdapterTest, ProgressionStatusesReachTheSdkUnderTheSameNames) {
    adapter.Start();
    // Drops the "initialize" entry that Start left, so the comparison below sees progression calls
    // alone.
    sdk->Calls.clear();
    adapter.SendProgression(ProgressionEventStatus::Undefined, "w");
    adapter.SendProgression(ProgressionEventStatus::Start, "w");
    adapter.SendProgression(ProgressionEventStatus::Complete, "w", "l");
    adapter.SendProgression(ProgressionEventStatus::Fail, "w", "l");
    // The digit is the SDK's status value after conversion: Undefined 0, Start 1, Complete 2, Fail
    // 3. The second part appears only for calls that passed one.
    EXPECT_EQ(sdk->Calls, (std::vector<std::string>{"progression 0 w", "progression 1 w", "progression 2 w l",
                                                    "progression 3 w l"}));
}

TEST_F(TallyrAdapterTest, AFailingSdkIsLoggedAndNeverThrowsIntoTheGame) {
    adapter.Start();
    // Switched on after Start, so the failures come from the event calls and not from
    // initialisation.
    sdk->ThrowOnEvent = true;
    EXPECT_NO_THROW(adapter.Send("TicketUsage:Pistol"));
    EXPECT_NO_THROW(adapter.SendProgression(ProgressionEventStatus::Start, "w"));
    EXPECT_NO_THROW(adapter.SendProgression(ProgressionEventStatus::Start, "w", "l"));
    // One logged exception for each of the three calls: no failure is swallowed silently, and an
    // earlier one does not stop later events from being tried.
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Exception), 3);
    EXPECT_TRUE(testLog.Contains("analytics back end is down"));
}

} // namespace
