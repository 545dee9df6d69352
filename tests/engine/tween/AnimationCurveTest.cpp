/*
 * Checks AnimationCurve through its public calls: what a curve returns on its keys, between them
 * and outside their range, and with no key or just one. Keys are written as time, value, in
 * tangent and out tangent. The table-driven tests build a curve from such lists or from a factory
 * and then sample it.
 */
#include "engine/core/AnimationCurve.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

using AnimationCurveTest = EngineTest;

TEST_F(AnimationCurveTest, EvaluatesKeysExactlyAndClampsOutside) {
    // Given out of order: the curve sorts its keys.
    auto curve = AnimationCurve::FromKeys({{2, 5, 0, 0}, {0, 1, 0, 0}, {1, 3, 4, -2}});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys().front().time, 0);
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {{0, 1}, {1, 3}, {2, 5}, {-10, 1}, {10, 5}};
    for (auto c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "t=" << c.t;
}

TEST_F(AnimationCurveTest, HermiteBetweenKeysUsesTheTangents) {
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
        const char* what;
    };
    // In the scaled case time 0.5 of 2 gives s = 0.25, so the value is 10 + 10 * 0.15625 =
    // 11.5625.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1, "linear factory is a straight line"},
        {AnimationCurve::Linear(1, 2, 3, 2), 2.5f, 2, "flat line"},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f, "ease in-out is symmetric"},
        {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f, "flat tangents: 3s^2 - 2s^3"},
        {AnimationCurve::EaseInOut(0, 10, 2, 20), 0.5f, 11.5625f, "scaled over time and value"},
        // s = 0.5, dt = 2: h10 * dt * out = 0.125 * 2 * 1, h11 * dt * in = -0.125 * 2 * 3.
        {AnimationCurve::FromKeys({{0, 0, 0, 1}, {2, 0, 3, 0}}), 1, -0.5f, "tangents scale with segment length"},
        {AnimationCurve::FromKeys({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 5, 0, 0}}), 0.9f, 1,
         "infinite tangent holds the value"},
    };
    for (auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST_F(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    AnimationCurve one;
    one.AddKey({3, 7, 0, 0});
    EXPECT_EQ(one.Evaluate(-1), 7);
    EXPECT_EQ(one.Evaluate(9), 7);
    EXPECT_EQ(one.Duration(), 0);
    // AddKey returns the index at which the key lands: time 1 sorts before time 3, so it is 0, and
    // the duration becomes 3 - 1 = 2.
    EXPECT_EQ(one.AddKey({1, 2, 0, 0}), 0);
    EXPECT_EQ(one.Duration(), 2);
}
