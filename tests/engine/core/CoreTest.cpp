/*
 * Pins down the conventions of three core pieces: vector and rotation maths, cancellation tokens,
 * and hooks that run around frame phases. The cancellation and hook tests record calls in local
 * variables and then compare what ran and in what order. Both also require that an exception
 * thrown by a callback is logged and does not reach the caller.
 */
#include "engine/core/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/PhaseHooks.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;

using MathTest = EngineTest;

TEST_F(MathTest, NormalizeReturnsZeroAtOrBelowEpsilon) {
    // A vector of length 1e-5 is too short to have a direction and gives zero. The next one has
    // length 5, so its z becomes 4/5, or 0.8.
    EXPECT_EQ(Math::Normalize(Vector3(1e-5f, 0, 0)), Vector3(0));
    EXPECT_NEAR(Math::Normalize(Vector3(3, 0, 4)).z, 0.8f, 1e-6f);
}

// Forward is +z, right is +x and up is +y, with angles in degrees. A sign or axis swap in the
// maths shows up as a wrong direction for the rotated forward vector.
TEST_F(MathTest, RotationConventions) {
    struct Case {
        Quaternion q;
        Vector3 expected;
        const char* what;
    };
    const Case cases[] = {
        {Math::Euler(0, 90, 0), {1, 0, 0}, "yaw +90 turns forward to right"},
        {Math::Euler(90, 0, 0), {0, -1, 0}, "pitch +90 turns forward down"},
        {Math::LookRotation({1, 0, 0}), {1, 0, 0}, "look rotation maps forward"},
        {Math::LookRotation({0, 0, 0}), {0, 0, 1}, "zero look is identity"},
    };
    for (auto& c : cases) {
        Vector3 v = c.q * Math::Forward;
        EXPECT_NEAR(glm::length(v - c.expected), 0, 1e-5f) << c.what;
    }
}

TEST_F(MathTest, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}};
    for (auto& a : angles) {
        Vector3 back = Math::EulerAngles(Math::Euler(a));
        // Compares the rotations, not the angle triples, because different triples can describe
        // the same rotation: 350 degrees and -10 degrees are equal.
        EXPECT_LT(Math::Angle(Math::Euler(back), Math::Euler(a)), 0.01f);
    }
}

using CancellationTest = EngineTest;

TEST_F(CancellationTest, CallbacksRunOnceInOrderAndRegistrationsEnd) {
    CancellationSource source;
    std::vector<int> calls;
    auto r1 = source.Token().Register([&] { calls.push_back(1); });
    auto r2 = source.Token().Register([&] { calls.push_back(2); });
    auto r3 = source.Token().Register([&] { calls.push_back(3); });
    // Disposing the second registration before the cancel leaves two, so the list becomes 1, 3.
    r2.Dispose();
    EXPECT_EQ(source.Token().RegistrationCount(), 2u);
    source.Cancel();
    // The repeated cancel must add nothing; otherwise the list would hold 1 and 3 twice.
    source.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // Registering on a cancelled token runs at once.
    auto late = source.Token().Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls.back(), 4);
}

TEST_F(CancellationTest, LinkedSourceFollowsAnyParentAndThrowingCallbackIsLogged) {
    LogCapture log;
    CancellationSource a, b;
    auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
    bool ran = false;
    auto r = linked.Token().Register([&] {
        // Set before the throw, so the test can tell a callback that ran and failed from one that
        // was not called.
        ran = true;
        throw std::runtime_error("boom");
    });
    // Cancels the second parent while the first stays untouched, which shows that one parent is
    // enough.
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Exception));
}

using PhaseHooksTest = EngineTest;

TEST_F(PhaseHooksTest, OrderBeforeAfterAndExceptionBoundary) {
    PhaseHooks::Clear();
    LogCapture log;
    std::vector<std::string> calls;
    PhaseHooks::Add(FramePhase::Update, 5, [&] { calls.push_back("after5"); });
    PhaseHooks::Add(FramePhase::Update, -1, [&] { calls.push_back("before"); });
    // This hook is added before after0 with the same order value, so after0 still appearing in the
    // list proves that a throwing hook does not stop the ones behind it.
    PhaseHooks::Add(FramePhase::Update, 0, [&] { throw std::runtime_error("hook failed"); });
    PhaseHooks::Add(FramePhase::Update, 0, [&] { calls.push_back("after0"); });
    // The negative order runs before the phase; 0 and 5 run after it, sorted by order and not by
    // when they were added.
    PhaseHooks::RunBefore(FramePhase::Update);
    PhaseHooks::RunAfter(FramePhase::Update);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after0", "after5"}));
    EXPECT_TRUE(log.Contains("hook failed", LogLevel::Exception));
    // The hooks capture local variables by reference, so they must be gone before the test
    // returns.
    PhaseHooks::Clear();
}

TEST_F(PhaseHooksTest, EnsureAddedInstallsOnceAndAgainAfterAClear) {
    PhaseHooks::Clear();
    int id = 0, runs = 0;
    // The id is passed by reference and starts at 0, meaning not installed. The first call stores
    // a real id there and the next two find that hook still present.
    for (int i = 0; i < 3; ++i) PhaseHooks::EnsureAdded(id, FramePhase::Update, 0, [&] { ++runs; });
    EXPECT_TRUE(PhaseHooks::Contains(id));
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Update), 1u) << "an installed hook is not added twice";
    PhaseHooks::Clear();
    EXPECT_FALSE(PhaseHooks::Contains(id)) << "a cleared id is stale";
    const int stale = id;
    PhaseHooks::EnsureAdded(id, FramePhase::Update, 0, [&] { ++runs; });
    EXPECT_NE(id, stale);
    PhaseHooks::Run(FramePhase::Update);
    // The first hook was cleared before anything ran, so the single run comes from the one
    // installed afterwards.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(PhaseHooks::Contains(0));
    PhaseHooks::Clear();
}
