// The spinner turns at its rate whatever the frame rate and drops any tilt.
#include "Scripts/Common/Rotation.h"
#include "Scripts/GameTypes.h"

#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Engine;

// Runs the spinner through real frames of a chosen length and compares its local rotation with the
// heading worked out from rate and elapsed time. Run returns the time it actually simulated, so
// the expected angle follows the frames that ran and not the time asked for.
class RotationTest : public EngineTest {
protected:
    void SetUp() override { Game::RegisterTypes(); }
    /// Runs whole frames of `step` for `seconds`; returns the time they took.
    static float Run(float seconds, float step) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the
        // quotient lands just below a whole number.
        const int frames = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(step);
        return static_cast<float>(frames) * step;
    }
};

TEST_F(RotationTest, TurnsOncePerSecondAtAnyFrameRate) {
    for (float step : {0.01f, 1 / 30.0f, 0.1f}) {
        Common::Rotation* spinner = GameObject::Create("Spinner")->AddComponent<Common::Rotation>();
        Transform& t = spinner->GetTransform();
        t.SetLocalRotation(Math::AngleAxis(10, Math::Up));
        // At 360 degrees per second, 0.3 s turn it by 108, so from a start of 10 the heading
        // should be 118.
        const float turned = Run(0.3f, step) * 360;
        EXPECT_NEAR(Math::Angle(t.LocalRotation(), Math::AngleAxis(10 + turned, Math::Up)), 0, 0.05f) << step;
        Run(1.0f, step);
        // The tolerance is wider than above because rounding errors add up over as many as 100
        // further frames.
        EXPECT_NEAR(Math::Angle(t.LocalRotation(), Math::AngleAxis(10 + turned, Math::Up)), 0, 0.2f)
            << step << ": a whole second brings it round once";
        SceneManager::Destroy(&spinner->GetGameObject());
    }
}

TEST_F(RotationTest, KeepsItsHeadingButDropsTheTilt) {
    Common::Rotation* spinner = GameObject::Create("Spinner")->AddComponent<Common::Rotation>();
    spinner->degreesPerSec = -90;
    Transform& t = spinner->GetTransform();
    t.SetLocalRotation(Math::Euler(20, 45, 0));
    // Half a second at -90 degrees per second takes 45 off the starting heading of 45, leaving 0.
    // The 20 degrees of pitch must be gone as well, which the up vector confirms.
    Run(0.5f, 0.05f);
    EXPECT_NEAR(Math::Angle(t.LocalRotation(), Math::AngleAxis(0, Math::Up)), 0, 0.05f);
    EXPECT_NEAR(Math::Angle(t.Up(), Math::Up), 0, 0.05f) << "upright";
}

} // namespace
