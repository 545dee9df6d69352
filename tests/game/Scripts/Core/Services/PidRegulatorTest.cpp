// The PID controller: each term on its own over a sequence of calls, and a call with no time passed.
#include "Scripts/Core/Services/PidRegulator.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Core::Services::PidRegulator;

namespace {

struct Step {
    float Err;
    float DeltaTime;
    float Expected;
};

struct PidCase {
    std::string Name;
    float KP, KI, KD;
    std::vector<Step> Steps;
};

class PidRegulatorTest : public EngineTest, public ::testing::WithParamInterface<PidCase> {};

TEST_P(PidRegulatorTest, CorrectsByEachTermInTurn) {
    const PidCase& c = GetParam();
    PidRegulator pid(c.KP, c.KI, c.KD);
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        const Step& s = c.Steps[i];
        const float out = pid.Regulate(s.Err, s.DeltaTime);
        EXPECT_TRUE(std::isfinite(out)) << "step " << i;
        EXPECT_NEAR(out, s.Expected, 1e-5f) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, PidRegulatorTest,
    ::testing::Values(
        // Proportional only: the error scaled, whatever the time.
        PidCase{"Proportional", 2, 0, 0, {{1, 0.5f, 2}, {-3, 0.1f, -6}}},
        // Integral only: the running sum of error times time.
        PidCase{"Integral", 0, 1, 0, {{2, 0.5f, 1}, {2, 0.5f, 2}, {-4, 0.25f, 1}}},
        // Derivative only: the change of the error since the last call over the time (from 0 at first).
        PidCase{"Derivative", 0, 0, 1, {{1, 0.5f, 2}, {1, 0.5f, 0}, {0, 0.25f, -4}}},
        // No time passed: neither the integral nor a derivative moves; the proportional term still answers,
        // and the next call differentiates from the error it saw.
        PidCase{"NoTimePassed", 1, 1, 1, {{1, 0, 1}, {1, 0.5f, 1.5f}, {3, 0, 3.5f}, {3, 1, 6.5f}}}),
    [](const auto& paramInfo) { return paramInfo.param.Name; });

} // namespace
