/*
 * Runs the input service against scripted presses and axis values and checks what its direct
 * queries and its observable streams report. A script entry names the frame in which it takes
 * effect, counted from 1, and each Frame() call moves the controls and the service on by one such
 * frame. Tests therefore subscribe first, then schedule input, then step and compare what the
 * callbacks recorded. The last test needs no timeline and checks only how stream keys are ordered
 * and hashed.
 */
#include "Scripts/Core/Services/Input/TactylInputService.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Core::Services::Input;
using Engine::Vector2;
using Engine::Input::Controls;
using Engine::Input::ScriptedInputSource;

namespace {

/// Fresh named controls on a scripted timeline; each Frame() samples them and polls the service once,
/// as the frame start and the project scope's tick do.
class TactylInputServiceTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* b : {"Jump", "MainAction", "Sprint"}) Controls::DeclareButton(b);
        // At 5 units a second and a 0.1 s frame, a smoothed axis moves 0.5 per frame: 0, 0.5, 1.
        // The expected values in the tests below rest on this and on Frame's default step.
        Controls::DeclareAxis("Horizontal", 5, 5);
        Controls::DeclareAxis("Vertical", 5, 5);
        // The test keeps its own reference so that it can go on scheduling input after the
        // controls have been given the source.
        script = std::make_shared<ScriptedInputSource>();
        Controls::AddSource(script);
    }
    // The disposal test has already disposed the service when this runs, so Dispose must accept a
    // second call.
    void TearDown() override { service.Dispose(); }
    void Frame(float dt = 0.1f) {
        // The order matters: the step length has to be set before sampling smooths the axes with
        // it, and the service has to poll after sampling or it would report the previous frame.
        Engine::Time::BeginFrame(dt);
        Controls::Sample();
        service.Tick();
    }

    std::shared_ptr<ScriptedInputSource> script;
    TactylInputService service;
    std::vector<std::string> log;
};

TEST_F(TactylInputServiceTest, ImmediateQueriesForwardToTheControls) {
    script->Press(1, "Jump");
    script->SetAxis(1, "Horizontal", 1);
    Frame();
    EXPECT_TRUE(service.GetButtonDown("Jump"));
    EXPECT_TRUE(service.GetButton("Jump"));
    EXPECT_FALSE(service.GetButtonUp("Jump"));
    EXPECT_FLOAT_EQ(service.GetAxisRaw("Horizontal"), 1.0f);
    // The raw query already gives the full 1 in this frame, while the smoothed one has covered
    // half the way.
    EXPECT_FLOAT_EQ(service.GetAxis("Horizontal"), 0.5f);
}

TEST_F(TactylInputServiceTest, ASecondRequestSharesTheStreamAndAPressNotifiesEachSubscriberOnce) {
    auto first = service.ObserveGetButtonDown("Jump");
    auto second = service.ObserveGetButtonDown("Jump");
    EXPECT_EQ(service.ObserverCount(), 1u);
    int a = 0, b = 0;
    // The returned subscription is dropped, yet the callback is still expected to fire, so a
    // subscription does not end when its handle goes out of scope.
    first.Subscribe([&] { ++a; });
    second.Subscribe([&] { ++b; });
    script->Press(2, "Jump");
    script->Release(4, "Jump");
    // The button is down from frame 2 until its release in frame 4, so frame 3 shows that holding
    // does not count as another press.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TactylInputServiceTest, PressThenHeldInTheDownFrameAndHeldThenReleaseInTheUpFrame) {
    // Requested in the reverse of the poll order, to show the order comes from the keys.
    service.ObserveGetButtonUp("MainAction").Subscribe([&] { log.push_back("up"); });
    service.ObserveGetButton("MainAction").Subscribe([&](bool held) { log.push_back(held ? "held" : "free"); });
    service.ObserveGetButtonDown("MainAction").Subscribe([&] { log.push_back("down"); });
    EXPECT_EQ(log, (std::vector<std::string>{"free"})) << "the held stream hands its value at once";
    script->Press(2, "MainAction");
    script->Release(5, "MainAction");
    // Row 0 is frame 1. The press lands in frame 2 and the release in frame 5. Frames 3 and 4 are
    // empty because the held value does not change.
    const std::vector<std::vector<std::string>> perFrame = {{}, {"down", "held"}, {}, {}, {"free", "up"}, {}};
    for (std::size_t i = 0; i < perFrame.size(); ++i) {
        // The first clear also discards the "free" logged on subscription.
        log.clear();
        Frame();
        EXPECT_EQ(log, perFrame[i]) << "frame " << i + 1;
    }
}

TEST_F(TactylInputServiceTest, AValueThatStaysNotifiesOnceAndNewSubscribersGetTheCurrentValue) {
    std::vector<float> values;
    service.ObserveGetAxis("Horizontal").Subscribe([&](float v) { values.push_back(v); });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(values, (std::vector<float>{0.0f}));
    // Three frames have already run, so frame 4 is the next one. It gives 0.5, frame 5 gives 1,
    // and frames 6 and 7 add nothing.
    script->SetAxis(4, "Horizontal", 1);
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(values.size(), 3u) << "0, then 0.5 and 1 while smoothing, then nothing at rest";
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    // -1 is a value the axis does not take here, so reading 1 afterwards proves that the callback
    // ran during Subscribe.
    float late = -1;
    service.ObserveGetAxis("Horizontal").Subscribe([&](float v) { late = v; });
    EXPECT_FLOAT_EQ(late, 1.0f);
}

TEST_F(TactylInputServiceTest, RawAndSmoothedPairsAreDistinctStreamsWithEqualValues) {
    std::vector<Vector2> smoothed, raw;
    service.ObserveGetAxis2D("Horizontal", "Vertical").Subscribe([&](Vector2 v) { smoothed.push_back(v); });
    service.ObserveGetAxis2DRaw("Horizontal", "Vertical").Subscribe([&](Vector2 v) { raw.push_back(v); });
    service.ObserveGetAxis2D("Vertical", "Horizontal");
    EXPECT_EQ(service.ObserverCount(), 3u) << "the order of the names makes another pair";
    script->SetAxis(1, "Horizontal", 1);
    script->SetAxis(1, "Vertical", -1);
    for (int i = 0; i < 3; ++i) Frame();
    // The raw pair is smoothed too: it passes through 0.5 just as the other stream does, unlike
    // the single GetAxisRaw query.
    EXPECT_EQ(raw, smoothed);
    // The three entries are (0, 0) from the subscription and one for each of the first two frames.
    // The third frame changes nothing.
    ASSERT_EQ(smoothed.size(), 3u);
    EXPECT_EQ(smoothed[1], Vector2(0.5f, -0.5f));
    EXPECT_EQ(smoothed[2], Vector2(1, -1));
}

TEST_F(TactylInputServiceTest, OneNameCannotBeBothAnAxisAndAHeldButtonStream) {
    // Sprint is declared as a button, but requesting it as an axis is accepted. The conflict
    // arises only when the same name is then asked for with the other value type, and it is
    // checked in both directions.
    service.ObserveGetAxis("Sprint");
    EXPECT_THROW(service.ObserveGetButton("Sprint"), Engine::InvalidCastException);
    service.ObserveGetButton("Jump");
    EXPECT_THROW(service.ObserveGetAxis("Jump"), Engine::InvalidCastException);
    EXPECT_NO_THROW(service.ObserveGetButtonDown("Jump")) << "another kind has a key of its own";
}

TEST_F(TactylInputServiceTest, UnknownNamesAnswerZeroAndAreLoggedOnceByTheControls) {
    Engine::LogCapture capture;
    int presses = 0;
    service.ObserveGetButtonDown("NoSuchButton").Subscribe([&] { ++presses; });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(service.GetAxis("NoSuchAxis"), 0.0f);
    EXPECT_EQ(service.GetAxis("NoSuchAxis"), 0.0f);
    EXPECT_EQ(presses, 0);
    // One warning is for the button, although it is polled in three frames, and one is for the
    // axis, although it is queried twice.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2);
}

TEST_F(TactylInputServiceTest, AfterDisposalNoStreamFiresAgain) {
    int presses = 0, changes = 0;
    bool completed = false;
    service.ObserveGetButtonDown("Jump").Subscribe([&] { ++presses; });
    service.ObserveGetButton("Jump").Subscribe([&](bool) { ++changes; }, [&] { completed = true; });
    service.Dispose();
    EXPECT_TRUE(completed);
    script->Press(1, "Jump");
    // This ticks the service after its disposal, which must neither fail nor reach the old
    // subscribers.
    Frame();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(changes, 1) << "only the value handed on subscription";
}

using TactylInputServiceKey = EngineTest;

TEST_F(TactylInputServiceKey, OrdersByKindFirstThenBySignedHash) {
    using Key = TactylInputService::InputKey;
    // The hashes run against the kinds: GetDown has the highest and GetUp the lowest, so sorting
    // by hash alone would reverse them. The pair -5 and 7 shows that the hash is compared as
    // signed, since -5 read as unsigned would come after 7.
    const Key downHigh{InputKeyType::GetDown, 1000};
    const Key getNegative{InputKeyType::Get, -5};
    const Key getPositive{InputKeyType::Get, 7};
    const Key upLow{InputKeyType::GetUp, -1000};
    const Key sorted[] = {downHigh, getNegative, getPositive, upLow};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // All sixteen ordered pairs are compared, so the result must change sign when the
            // operands are swapped and be zero only for a key against itself.
            const int c = sorted[i].CompareTo(sorted[j]);
            EXPECT_EQ(c < 0, i < j) << i << " vs " << j;
            EXPECT_EQ(c == 0, i == j) << i << " vs " << j;
        }
    EXPECT_EQ(Key(getNegative).Hash(), getNegative.Hash());
    // The raw flag is part of the hash, which keeps the raw and smoothed streams of one pair of
    // names apart.
    EXPECT_NE(TactylInputService::HashPair("Horizontal", "Vertical", false),
              TactylInputService::HashPair("Horizontal", "Vertical", true));
}

} // namespace
