/*
 * Runs particle systems through real engine frames and compares counts, positions and states with
 * values worked out by hand. MakeSystem builds a quiet system, and a test switches on just the
 * settings it studies; Run and RunUntil then advance the frame loop while _elapsed keeps the time.
 * Long default lifetimes make the live count equal the number emitted, which is what many checks
 * rely on. Loops over cases reset the scene first, so no earlier system is left to step. The last
 * tests load systems from JSON templates, after registering the component types and pointing the
 * loader at a temporary folder.
 */
#include "engine/particles/ParticleSystem.h"

#include "../content/ContentFixtures.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Engine;
using namespace Engine::Particles;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// A positive magnitude: the expectations below subtract it from y.
constexpr float G = ParticleSystem::GRAVITY;

class ParticleSystemTest : public EngineTest {
protected:
    // A fixed seed makes the random draws of each test repeatable; without it the spread checks
    // could vary from run to run.
    void SetUp() override { Random::Seed(7); }

    /// A system that emits nothing by itself and whose particles stand still and live long, changed by
    /// `configure` before it is enabled (so PlayOnAwake sees the final settings).
    static ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure = {},
                                      Transform* parent = nullptr, const std::string& name = "Effect") {
        // The object is inactive while the component is added and configured. Activating it at the
        // end is what triggers PlayOnAwake, so a system made active from the start could begin
        // playing with default settings.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        if (parent) go->GetTransform().SetParent(parent, false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Emission.RateOverTime = 0;
        ps->StartSpeed = 0;
        // Longer than any run in these tests, so unless a test shortens it no particle dies and
        // ParticleCount() equals the total emitted.
        ps->StartLifetime = 100;
        ps->Shape.Enabled = false;
        if (configure) configure(*ps);
        go->SetActive(true);
        return ps;
    }

    /// Runs frames of `dt` until `seconds` more have passed.
    void Run(double seconds, float dt = FRAME) {
        // A frame runs only if its midpoint lies before the target, which rounds to the nearest
        // whole number of frames and absorbs rounding errors in the sum. With dt 0.1 and 0.5 s,
        // the fifth frame runs since 0.45 < 0.5, and a sixth does not since 0.55 is past it.
        const double until = _elapsed + seconds;
        while (_elapsed + dt * 0.5 < until) {
            FrameLoop::RunFrame(dt);
            _elapsed += dt;
        }
    }
    /// Runs frames until `time` seconds since the test started.
    void RunUntil(double time, float dt = FRAME) { Run(time - _elapsed, dt); }

    // Sum of the frame lengths passed to RunFrame, before any time scale. Resetting the scene does
    // not reset it, so a test that loops over cases and relies on times since the start has to
    // zero it itself.
    double _elapsed = 0;
};

// ---- emission ---------------------------------------------------------------------------------------

struct RateCase {
    float rate;
    float dt;
    double seconds;
    int expected;
};

TEST_F(ParticleSystemTest, RateEmitsRateTimesElapsedSecondsAtAnyFrameRate) {
    // The expected count is rate times seconds, such as 7.5 x 2 = 15. Steps of 0.1 s at rate 200
    // need 20 particles from a single frame, and 60 frames per second at rate 7.5 need a fraction
    // carried over several frames.
    const RateCase cases[] = {
        {10, FRAME, 1.0, 10},   {10, 0.1f, 0.5, 5},   {25, 1.0f / 30, 2.0, 50},
        {7.5f, FRAME, 2.0, 15}, {60, 0.05f, 1.0, 60}, {200, 0.1f, 0.5, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " dt " << c.dt << " for " << c.seconds << " s");
        SceneManager::Reset();
        auto* ps = MakeSystem([&](ParticleSystem& s) { s.Emission.RateOverTime = c.rate; });
        Run(c.seconds, c.dt);
        EXPECT_EQ(ps->ParticleCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, ParticlesBornWithinAFrameAreAgedFromTheirBirthNotTheFrameEnd) {
    // Rate 10 along +Z at 1 unit/s: after 1.05 s the particles are 0.05, 0.15, ..., 0.95 units out,
    // however the time was cut into frames.
    for (float dt : {0.035f, 0.05f, 0.075f}) {
        // All three steps divide 1.05 s evenly, into 30, 21 and 14 frames, so each run ends at the
        // same moment and differs only in where the frame borders fall.
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        SceneManager::Reset();
        _elapsed = 0;
        auto* ps = MakeSystem([](ParticleSystem& s) {
            s.Emission.RateOverTime = 10;
            s.StartSpeed = 1;
        });
        Run(1.05, dt);
        std::vector<float> z;
        for (auto& p : ps->Particles()) z.push_back(p.Position.z);
        // Births fall at 0.1, 0.2, ... 1.0 s, so the oldest has flown 0.95 units and the youngest
        // 0.05. Sorting makes the check independent of the order in which the system stores its
        // particles.
        std::sort(z.begin(), z.end());
        ASSERT_EQ(z.size(), 10u);
        for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(z[i], 0.05f + 0.1f * i, 1e-3f) << "particle " << i;
    }
}

// Each burst is written as time, count, cycles, interval. Zero cycles mean repeating until the
// loop ends.
struct BurstCase {
    const char* name;
    std::vector<Burst> bursts;
    std::vector<std::pair<double, int>> countAt; // (seconds since Play, live particles)
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesForTheirCyclesInEveryLoop) {
    // In the second case bursts fall at 0.2, 0.45 and 0.7 s, giving 4, 8 and 12 particles; the
    // next loop adds bursts at 1.2, 1.45 and 1.7 s, hence 24 at 1.75 s. The endless burst fires at
    // 0, 0.3, 0.6 and 0.9 s for 8 particles, then starts over at 1.0 s rather than continuing to
    // 1.2 s.
    const BurstCase cases[] = {
        {"one at the start", {{0, 5, 1, 0}}, {{0.01, 5}, {0.9, 5}, {1.01, 10}, {2.01, 15}}},
        {"three cycles 0.25 apart",
         {{0.2f, 4, 3, 0.25f}},
         {{0.1, 0}, {0.3, 4}, {0.5, 8}, {0.8, 12}, {0.99, 12}, {1.1, 12}, {1.25, 16}, {1.75, 24}}},
        {"endless every 0.3 s", {{0, 2, 0, 0.3f}}, {{0.01, 2}, {0.35, 4}, {0.95, 8}, {1.01, 10}}},
        {"two bursts", {{0.1f, 1, 1, 0}, {0.6f, 3, 2, 0.1f}}, {{0.15, 1}, {0.65, 4}, {0.75, 7}, {1.15, 8}}},
        {"past the cycle end never fires", {{1.5f, 9, 1, 0}}, {{1.9, 0}, {2.6, 0}}},
        {"repeats without an interval fire together", {{0.5f, 2, 3, 0}}, {{0.45, 0}, {0.55, 6}, {1.45, 6}, {1.55, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::Reset();
        // The listed times count from Play, so the clock has to start again together with the new
        // system.
        _elapsed = 0;
        auto* ps = MakeSystem([&](ParticleSystem& s) {
            s.Duration = 1;
            s.Emission.Bursts = c.bursts;
        });
        for (auto [time, count] : c.countAt) {
            RunUntil(time);
            EXPECT_EQ(ps->ParticleCount(), count) << "at " << time << " s";
        }
    }
}

// ---- cycle --------------------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, NonLoopingSystemEmitsForItsDurationThenDiesWithItsLastParticle) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.Duration = 1;
        s.Looping = false;
        s.StartDelay = 0.5f;
        s.StartLifetime = FloatRange(0.25f, 0.5f);
        s.Emission.RateOverTime = 20;
    });
    // Start delay 0.5 + duration 1 + the longest possible lifetime 0.5, not the average one.
    EXPECT_FLOAT_EQ(ps->TotalDuration(), 2.0f);

    RunUntil(0.45);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing during the start delay";
    EXPECT_TRUE(ps->IsAlive());
    RunUntil(1.45);
    EXPECT_TRUE(ps->IsEmitting());
    // The cycle ended at 1.5 s. Lifetimes are at least 0.25 s, so particles born shortly before
    // the end are certainly still alive here.
    RunUntil(1.55);
    EXPECT_FALSE(ps->IsEmitting()) << "the cycle ends at delay + duration";
    EXPECT_TRUE(ps->IsPlaying()) << "particles are still alive";
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->ParticleCount(), 0);
    // The last birth is at 1.5 s at the latest and the longest life 0.5 s, so nothing can live
    // past 2.0 s.
    RunUntil(2.05);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    RunUntil(3.0);
    EXPECT_EQ(ps->ParticleCount(), 0) << "a finished system does not start again";

    ps->Play();
    EXPECT_TRUE(ps->IsPlaying()) << "Play after the end starts a new cycle";
    Run(0.55);
    EXPECT_GT(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEmitsExactlyOneCycleOfRate) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.Duration = 1.5f;
        s.Looping = false;
        s.Emission.RateOverTime = 10;
    });
    Run(4);
    // 10 per second for 1.5 s. The remaining 2.5 s add nothing, and the long default lifetime
    // keeps the 15 particles, and so the system, alive.
    EXPECT_EQ(ps->ParticleCount(), 15);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The cycle time stops at the duration instead of running on to 4 s.
    EXPECT_FLOAT_EQ(ps->Time(), 1.5f);
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsEmittingAndRestartsItsCycleTime) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.Duration = 1;
        s.Emission.RateOverTime = 10;
    });
    Run(3.5);
    // The run crosses three loop borders; a particle lost or doubled at a border would show up as
    // a count other than 35.
    EXPECT_EQ(ps->ParticleCount(), 35);
    EXPECT_NEAR(ps->Time(), 0.5f, 1e-3f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsEmitting());
    // A looping system reports its duration alone: the 100 s lifetime is not added, as it would be
    // for a system that ends.
    EXPECT_FLOAT_EQ(ps->TotalDuration(), 1.0f);
}

TEST_F(ParticleSystemTest, PauseFreezesParticlesAndEmissionUntilPlay) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.Emission.RateOverTime = 10;
        s.StartSpeed = 1;
    });
    // Births fall on multiples of 0.1 s, so stopping halfway between two of them keeps the count
    // at 5 clear of rounding.
    Run(0.55);
    ps->Pause();
    // A copy, so that later frames cannot change the values compared against.
    const auto frozen = ps->Particles();
    const float time = ps->Time();
    Run(1);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    ASSERT_EQ(ps->ParticleCount(), static_cast<int>(frozen.size()));
    EXPECT_EQ(ps->Particles()[0].Position, frozen[0].Position);
    EXPECT_FLOAT_EQ(ps->Time(), time);
    ps->Play();
    Run(0.5);
    EXPECT_NEAR(ps->Time(), time + 0.5f, 1e-3f) << "Play continues the paused cycle";
    // 0.55 s before the pause and 0.5 s after it make 1.05 s of emission, hence 10. Counting the
    // paused second as well would give 20.
    EXPECT_EQ(ps->ParticleCount(), 10);
}

// ---- start values, shape, gravity -------------------------------------------------------------------

TEST_F(ParticleSystemTest, StartValuesAreDrawnFromTheirRanges) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    auto* ps = MakeSystem([&](ParticleSystem& s) {
        s.StartLifetime = FloatRange(1, 2);
        s.StartSpeed = FloatRange(2, 3);
        s.StartSize = FloatRange(0.5f, 0.7f);
        s.StartColor = ColorRange(red, blue);
    });
    ps->Emit(300);
    ASSERT_EQ(ps->ParticleCount(), 300);
    // Each minimum starts above its range and each maximum below it, so the first particle
    // replaces them all.
    float minLife = 9, maxLife = 0, minSpeed = 9, maxSpeed = 0, minT = 9, maxT = -9;
    for (auto& p : ps->Particles()) {
        const float speed = glm::length(p.Velocity);
        EXPECT_TRUE(p.StartLifetime >= 1 && p.StartLifetime <= 2) << p.StartLifetime;
        // No frame has run since Emit, so no lifetime has been used up yet.
        EXPECT_FLOAT_EQ(p.RemainingLifetime, p.StartLifetime);
        EXPECT_TRUE(speed >= 2 - 1e-4f && speed <= 3 + 1e-4f) << speed;
        EXPECT_TRUE(p.StartSize >= 0.5f && p.StartSize <= 0.7f) << p.StartSize;
        // One blend factor for every channel: the colour lies on the segment from red to blue.
        const float t = p.StartColor.b;
        // Blue runs from 0 to 1 between the two colours and so is the blend factor itself. At t =
        // 0.4 red must be 0.6 and alpha 0.8; channels drawn separately would break this.
        EXPECT_NEAR(p.StartColor.r, 1 - t, 1e-5f);
        EXPECT_NEAR(p.StartColor.a, 1 - 0.5f * t, 1e-5f);
        EXPECT_EQ(p.StartColor.g, 0);
        minLife = std::min(minLife, p.StartLifetime), maxLife = std::max(maxLife, p.StartLifetime);
        minSpeed = std::min(minSpeed, speed), maxSpeed = std::max(maxSpeed, speed);
        minT = std::min(minT, t), maxT = std::max(maxT, t);
    }
    // The range is 1 wide. 300 draws should cover more than 0.8 of it, whereas a constant or an
    // average would give a spread of 0.
    EXPECT_GT(maxLife - minLife, 0.8f) << "values spread over the range";
    EXPECT_GT(maxSpeed - minSpeed, 0.8f);
    EXPECT_GT(maxT - minT, 0.8f);
}

TEST_F(ParticleSystemTest, EqualSeedsGiveEqualParticles) {
    // The lambda reseeds and rebuilds the scene on each call, so both runs begin from the same
    // random state. Run counts from the current _elapsed, so the clock need not be zeroed here.
    auto emit = [this] {
        SceneManager::Reset();
        Random::Seed(99);
        auto* ps = MakeSystem([](ParticleSystem& s) {
            s.Shape.Enabled = true;
            s.StartSpeed = FloatRange(1, 4);
            s.Emission.RateOverTime = 30;
        });
        Run(0.5);
        std::vector<Vector3> out;
        for (auto& p : ps->Particles()) out.push_back(p.Position);
        return out;
    };
    const auto first = emit();
    EXPECT_EQ(first.size(), 15u);
    // Compared exactly, without a tolerance: the same draws in the same order must give identical
    // positions.
    EXPECT_EQ(emit(), first);
}

struct ShapeCase {
    const char* name;
    ShapeType shape;
    bool surface;
    std::function<bool(const Particle&)> holds;
};

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticlesInTheirVolumeOrOnTheirSurface) {
    // Radius 2, cone half-angle 30 degrees, box 2 x 4 x 6, speed 1.
    const float cos30 = std::cos(30 * Math::DEG2RAD);
    // Speed is 1, so the dot product is the cosine of the angle between the velocity and the
    // direction away from the centre.
    auto outward = [](const Particle& p) { return glm::dot(Math::Normalize(p.Position), p.Velocity) > 0.999f; };
    const ShapeCase cases[] = {
        {"sphere volume", ShapeType::Sphere, false,
         [&](const Particle& p) { return glm::length(p.Position) <= 2.0001f && outward(p); }},
        {"sphere surface", ShapeType::Sphere, true,
         [&](const Particle& p) { return std::abs(glm::length(p.Position) - 2) < 1e-4f && outward(p); }},
        {"hemisphere", ShapeType::Hemisphere, false,
         [&](const Particle& p) {
             // The dome rises along local +Z, so neither the position nor the flight may point to
             // negative z.
             return p.Position.z >= 0 && p.Velocity.z >= 0 && glm::length(p.Position) <= 2.0001f;
         }},
        {"cone volume", ShapeType::Cone, false,
         [&](const Particle& p) {
             // Particles start on the flat disc at z = 0. At speed 1 a tilt of at most 30 degrees
             // from +Z means a z velocity of at least cos 30, about 0.866.
             return p.Position.z == 0 && glm::length(Vector2(p.Position)) <= 2.0001f && p.Velocity.z >= cos30 - 1e-4f;
         }},
        {"cone rim", ShapeType::Cone, true,
         [&](const Particle& p) {
             // From the rim the tilt is exactly the cone's angle instead of at most that. The
             // positive dot product demands that the cone opens outward; leaning inward would have
             // the same z velocity.
             return std::abs(glm::length(Vector2(p.Position)) - 2) < 1e-4f && std::abs(p.Velocity.z - cos30) < 1e-4f &&
                    glm::dot(Vector2(p.Position), Vector2(p.Velocity)) > 0;
         }},
        {"box volume", ShapeType::Box, false,
         [](const Particle& p) {
             // The size is given as full edges, so the limits are its halves: 1, 2 and 3. A box
             // has no outward direction here, and particles fly straight along +Z.
             return std::abs(p.Position.x) <= 1 && std::abs(p.Position.y) <= 2 && std::abs(p.Position.z) <= 3 &&
                    p.Velocity == Vector3(0, 0, 1);
         }},
        {"box surface", ShapeType::Box, true,
         [](const Particle& p) {
             const bool inside =
                 std::abs(p.Position.x) <= 1 && std::abs(p.Position.y) <= 2 && std::abs(p.Position.z) <= 3;
             // Exact equality is intended: a surface particle must have a coordinate set to the
             // face itself, not merely close to it.
             const bool onFace =
                 std::abs(p.Position.x) == 1 || std::abs(p.Position.y) == 2 || std::abs(p.Position.z) == 3;
             return inside && onFace;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::Reset();
        auto* ps = MakeSystem([&](ParticleSystem& s) {
            s.StartSpeed = 1;
            // In order: enabled, shape, radius, cone angle in degrees, box size, emit from
            // surface.
            s.Shape = ShapeModule{true, c.shape, 2, 30, Vector3(2, 4, 6), c.surface};
        });
        // No frame follows, so the tests see the positions and velocities given at birth.
        ps->Emit(200);
        float spread = 0;
        for (auto& p : ps->Particles()) {
            EXPECT_TRUE(c.holds(p)) << "position " << p.Position.x << ", " << p.Position.y << ", " << p.Position.z
                                    << " velocity " << p.Velocity.x << ", " << p.Velocity.y << ", " << p.Velocity.z;
            // Distance from the first particle. The shape tests alone would accept 200 particles
            // on one valid point; this does not.
            spread = std::max(spread, glm::length(p.Position - ps->Particles()[0].Position));
        }
        EXPECT_GT(spread, 1.0f) << "positions are spread over the shape";
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownByGTimesModifierTimesTime) {
    for (float modifier : {0.0f, 1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "modifier " << modifier);
        SceneManager::Reset();
        auto* ps = MakeSystem([&](ParticleSystem& s) { s.GravityModifier = modifier; });
        ps->Emit(1);
        Run(1.5);
        const Particle& p = ps->Particles().at(0);
        // Velocity falls by G x modifier x 1.5 and height by half of G x modifier x 1.5 squared,
        // so 1.125 G at modifier 1. Moving each frame by its final velocity would end G/80 too low
        // at 60 frames per second, so the check also covers how position is integrated.
        EXPECT_NEAR(p.Velocity.y, -G * modifier * 1.5f, 1e-3f);
        EXPECT_NEAR(p.Position.y, -0.5f * G * modifier * 1.5f * 1.5f, 1e-3f);
        EXPECT_NEAR(p.Position.x, 0, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, GravityPointsDownInTheWorldForARotatedLocalSpaceSystem) {
    auto* ps = MakeSystem([](ParticleSystem& s) { s.GravityModifier = 1; });
    // With this rotation local down is no longer world down. Gravity has to be converted into the
    // system's space, or the particle would drift in x or z instead of only falling in y.
    ps->GetTransform().SetPositionAndRotation(Vector3(1, 2, 3), Math::Euler(90, 0, 30));
    ps->Emit(1);
    Run(1);
    const Vector3 world = ps->WorldPosition(ps->Particles().at(0));
    EXPECT_NEAR(world.x, 1, 1e-3f);
    EXPECT_NEAR(world.y, 2 - 0.5f * G, 1e-3f);
    EXPECT_NEAR(world.z, 3, 1e-3f);
}

// ---- simulation space ---------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereWhileLocalOnesMoveWithTheEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        const bool world = space == SimulationSpace::World;
        SCOPED_TRACE(world ? "world" : "local");
        SceneManager::Reset();
        auto* ps = MakeSystem([&](ParticleSystem& s) {
            s.Space = space;
            s.StartSpeed = 1;
        });
        Transform& t = ps->GetTransform();
        t.SetPositionAndRotation(Vector3(3, 0, 0), Math::Euler(0, 90, 0)); // local +Z is world +X
        ps->Emit(1);
        const Vector3 born = ps->WorldPosition(ps->Particles().at(0));
        EXPECT_NEAR(glm::length(born - Vector3(3, 0, 0)), 0, 1e-5f) << "born at the emitter";

        Run(1);
        const Vector3 flown = ps->WorldPosition(ps->Particles().at(0));
        EXPECT_NEAR(glm::length(flown - Vector3(4, 0, 0)), 0, 1e-3f) << "flies along the emitter's forward";

        // Moving and turning the emitter in mid-flight is what separates the two spaces.
        t.SetPositionAndRotation(Vector3(0, 5, 0), Math::Identity());
        Run(0.5);
        const Vector3 after = ps->WorldPosition(ps->Particles().at(0));
        // The particle has flown 1.5 units in total. In world space that continues from the birth
        // point, 3 + 1.5 = 4.5 along X; in local space the distance is measured along the
        // emitter's new +Z from its new place.
        const Vector3 expected = world ? Vector3(4.5f, 0, 0) : Vector3(0, 5, 1.5f);
        EXPECT_NEAR(glm::length(after - expected), 0, 1e-3f) << after.x << ", " << after.y << ", " << after.z;
        // World-space particles already hold world coordinates, so their matrix is the identity.
        if (world) EXPECT_EQ(ps->SimulationToWorld(), Matrix4(1));
        else EXPECT_EQ(ps->SimulationToWorld(), t.LocalToWorld());
    }
}

TEST_F(ParticleSystemTest, ScaledEmitterScalesLocalParticlesAndBakesScaleIntoWorldOnes) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
        SceneManager::Reset();
        auto* ps = MakeSystem([&](ParticleSystem& s) {
            s.Space = space;
            s.StartSize = 0.5f;
        });
        // The scale is 2 at birth and 3 when the size is read. A world-space particle keeps the
        // birth scale, 0.5 x 2 = 1.0; a local one follows the current scale, 0.5 x 3 = 1.5.
        ps->GetTransform().SetLocalScale(Vector3(2));
        ps->Emit(1);
        ps->GetTransform().SetLocalScale(Vector3(3));
        const float expected = space == SimulationSpace::World ? 1.0f : 1.5f;
        EXPECT_FLOAT_EQ(ps->WorldSize(ps->Particles().at(0)), expected);
    }
}

// ---- control --------------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutWhileStopAndClearRemovesThem) {
    for (StopBehavior behavior : {StopBehavior::StopEmitting, StopBehavior::StopEmittingAndClear}) {
        const bool clear = behavior == StopBehavior::StopEmittingAndClear;
        SCOPED_TRACE(clear ? "StopEmittingAndClear" : "StopEmitting");
        SceneManager::Reset();
        auto* ps = MakeSystem([](ParticleSystem& s) {
            s.Emission.RateOverTime = 20;
            s.StartLifetime = 0.5f;
        });
        Run(0.3);
        const int live = ps->ParticleCount();
        // Births at 0.05, 0.10, ... 0.30 s make 6, and with a lifetime of 0.5 s none has died yet.
        ASSERT_EQ(live, 6);
        ps->Stop(true, behavior);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_FALSE(ps->IsEmitting());
        EXPECT_EQ(ps->ParticleCount(), clear ? 0 : live);
        // Playing and alive are separate: after StopEmitting the system no longer plays but stays
        // alive through its remaining particles.
        EXPECT_EQ(ps->IsAlive(), !clear);
        Run(0.27); // to 0.57 s: the particle born at 0.05 s has died, the one born at 0.1 s has not
        EXPECT_EQ(ps->ParticleCount(), clear ? 0 : 5) << "no new particles; the oldest died";
        // The youngest particle was born at 0.3 s and dies at 0.8 s; this runs to about 1.07 s.
        Run(0.5);
        EXPECT_EQ(ps->ParticleCount(), 0);
        EXPECT_FALSE(ps->IsAlive());
    }
}

struct TreeCase {
    const char* name;
    std::function<void(ParticleSystem&)> act;
    int expectedChildCount;
    int expectedRootCount;
};

TEST_F(ParticleSystemTest, WithChildrenActsOnEveryDescendantSystemInactiveOnesIncluded) {
    // Clear() without an argument includes the descendants. Clear(false) empties the root alone,
    // so the others keep their 3 particles.
    const TreeCase cases[] = {
        {"Clear with children", [](ParticleSystem& s) { s.Clear(); }, 0, 0},
        {"Clear alone", [](ParticleSystem& s) { s.Clear(false); }, 3, 0},
        {"Stop and clear with children", [](ParticleSystem& s) { s.Stop(true, StopBehavior::StopEmittingAndClear); }, 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::Reset();
        auto* root = MakeSystem({}, nullptr, "Root");
        GameObject* holder = GameObject::Create("Holder"); // an object without a system in between
        holder->GetTransform().SetParent(&root->GetTransform());
        auto* child = MakeSystem({}, &root->GetTransform(), "Child");
        auto* grandchild = MakeSystem({}, &holder->GetTransform(), "Grandchild");
        // This makes the grandchild inactive too. Deactivation clears a system, so the particles
        // are emitted afterwards; the other order would leave the grandchild empty and prove
        // nothing.
        holder->SetActive(false);
        for (auto* s : {root, child, grandchild}) s->Emit(3);

        c.act(*root);
        EXPECT_EQ(root->ParticleCount(), c.expectedRootCount);
        EXPECT_EQ(child->ParticleCount(), c.expectedChildCount);
        EXPECT_EQ(grandchild->ParticleCount(), c.expectedChildCount);
    }
}

TEST_F(ParticleSystemTest, PlayAndStopWithChildrenReachDescendantsAndIsAliveAsksThem) {
    auto quiet = [](ParticleSystem& s) {
        s.PlayOnAwake = false;
        s.Emission.RateOverTime = 10;
    };
    auto* root = MakeSystem(quiet, nullptr, "Root");
    auto* child = MakeSystem(quiet, &root->GetTransform(), "Child");
    EXPECT_FALSE(root->IsAlive());

    root->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    // The root already plays from the call before, yet Play must still pass on to the child.
    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    Run(1);
    EXPECT_EQ(child->ParticleCount(), 10);

    // Only the root stops, so its own state and the state of the tree now differ: IsAlive() asks
    // the descendants, IsAlive(false) does not.
    root->Stop(false, StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(root->IsAlive()) << "a descendant still emits";
    EXPECT_FALSE(root->IsAlive(false));
    root->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleSystemTest, DisabledEmissionStopsNewParticlesAndKeepsLiveOnes) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.Duration = 1;
        s.Emission.RateOverTime = 10;
        s.Emission.Bursts = {{0.5f, 100, 1, 0}};
        s.StartSpeed = 1;
    });
    Run(0.25);
    // Births at 0.1 and 0.2 s. The burst at 0.5 s falls into the disabled span from 0.25 to 0.75
    // s.
    ASSERT_EQ(ps->ParticleCount(), 2);
    ps->SetEmissionEnabled(false);
    EXPECT_FALSE(ps->EmissionEnabled());
    const Vector3 before = ps->Particles()[0].Position;
    Run(0.5);
    EXPECT_EQ(ps->ParticleCount(), 2) << "neither the rate nor the burst at 0.5 s emits";
    EXPECT_GT(ps->Particles()[0].Position.z, before.z) << "live particles go on moving";
    // Disabling emission is not a stop: the cycle time goes on, which is why the burst's moment
    // passes unused.
    EXPECT_TRUE(ps->IsPlaying());

    ps->SetEmissionEnabled(true);
    Run(0.1);
    EXPECT_EQ(ps->ParticleCount(), 3) << "the burst skipped while disabled does not fire late";
    Run(0.4);
    EXPECT_EQ(ps->ParticleCount(), 7);
    Run(0.3);
    // The clock is at 1.55 s. The rate was active for 1.05 s of it and gives 10, and the burst of
    // the second loop, at 1.5 s, gives 100.
    EXPECT_EQ(ps->ParticleCount(), 110) << "the next cycle's burst fires";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryKindOfEmission) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.MaxParticles = 5;
        s.StartLifetime = 0.3f;
        // Without the cap this rate and lifetime would hold about 30 particles alive, besides the
        // burst of 50, so the limit is pressed on constantly.
        s.Emission.RateOverTime = 100;
        s.Emission.Bursts = {{0, 50, 1, 0}};
    });
    int most = 0;
    // One frame at a time, so that a count above the cap within the run is caught and not only one
    // at the end.
    for (int i = 0; i < 60; ++i) {
        Run(FRAME);
        most = std::max(most, ps->ParticleCount());
        ASSERT_LE(ps->ParticleCount(), 5) << "frame " << i;
    }
    EXPECT_EQ(most, 5);
    EXPECT_EQ(ps->ParticleCount(), 5) << "room left by dying particles is filled again";
    // A direct Emit obeys the same cap and drops what does not fit.
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesAScaledSystemButNotAnUnscaledOne) {
    auto rate = [](ParticleSystem& s) { s.Emission.RateOverTime = 10; };
    auto* scaled = MakeSystem(rate);
    auto* unscaled = MakeSystem([&](ParticleSystem& s) {
        rate(s);
        s.UseUnscaledTime = true;
    });
    auto* fast = MakeSystem([&](ParticleSystem& s) {
        rate(s);
        s.SimulationSpeed = 2;
    });
    Run(0.5);
    EXPECT_EQ(scaled->ParticleCount(), 5);
    // Twice the simulation speed makes 1 s of system time out of 0.5 s.
    EXPECT_EQ(fast->ParticleCount(), 10);

    // Run still passes full frame lengths; the scale only affects systems on scaled time. The
    // unscaled one goes from 5 to 15 during this second.
    Time::SetTimeScale(0);
    Run(1);
    EXPECT_EQ(scaled->ParticleCount(), 5);
    EXPECT_FLOAT_EQ(scaled->Time(), 0.5f);
    EXPECT_EQ(unscaled->ParticleCount(), 15);
    EXPECT_EQ(fast->ParticleCount(), 10);

    Time::SetTimeScale(0.5f);
    Run(1);
    // One second at half scale is 0.5 s of system time, adding 5.
    EXPECT_EQ(scaled->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirLifetimeModules) {
    auto* ps = MakeSystem([](ParticleSystem& s) {
        s.StartLifetime = 2;
        s.StartSize = 4;
        s.StartColor = ColorRange(Color{1, 0.5f, 1, 1});
        s.ColorOverLifetime = {true, Color{1, 1, 1, 1}, Color{0, 1, 1, 0}};
        s.SizeOverLifetime.Enabled = true;
        s.SizeOverLifetime.Curve = AnimationCurve::Linear(0, 1, 1, 0);
    });
    ps->Emit(1);
    Run(0.5);
    const Particle& p = ps->Particles().at(0);
    // 0.5 s of a 2 s life is an age of 0.25. The lifetime colour is then (0.75, 1, 1, 0.75),
    // multiplied by the start colour: green stays 0.5 x 1. The size curve gives 0.75, so 4 x 0.75
    // = 3.
    EXPECT_NEAR(p.NormalizedAge(), 0.25f, 1e-3f);
    EXPECT_NEAR(p.CurrentColor.r, 0.75f, 1e-3f);
    EXPECT_NEAR(p.CurrentColor.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.CurrentColor.a, 0.75f, 1e-3f);
    EXPECT_NEAR(p.Size, 3, 1e-2f);
    // The modules write to the current values and leave the start values alone; otherwise the
    // factor would be applied again on each frame.
    EXPECT_EQ(p.StartSize, 4);
}

// ---- registry and frame hook ------------------------------------------------------------------------

TEST_F(ParticleSystemTest, AllActiveListsEnabledSystemsOfActiveObjectsOnly) {
    auto* a = MakeSystem({}, nullptr, "A");
    auto* b = MakeSystem([](ParticleSystem& s) { s.Emission.RateOverTime = 10; }, nullptr, "B");
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{a, b}));

    Run(0.5);
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{a}));
    EXPECT_EQ(b->ParticleCount(), 0) << "deactivation stops and clears";
    // The clear above also stopped the system, so playing here must come from PlayOnAwake and not
    // from a resumed state.
    b->GetGameObject().SetActive(true);
    EXPECT_TRUE(b->IsPlaying()) << "PlayOnAwake plays again on enabling";

    // This disables the component while its object stays active, the other way for a system to
    // leave the list.
    a->SetEnabled(false);
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{b}));
    SceneManager::Destroy(&b->GetGameObject());
    // Destroy is given a frame to take effect before the list is checked.
    Run(FRAME);
    EXPECT_TRUE(ParticleSystem::AllActive().empty());
}

TEST_F(ParticleSystemTest, AllActiveKeepsEnableOrderThroughDisablesAndReenables) {
    std::vector<ParticleSystem*> s;
    for (const char* name : {"A", "B", "C", "D", "E"}) s.push_back(MakeSystem({}, nullptr, name));
    s[1]->SetEnabled(false);
    s[3]->GetGameObject().SetActive(false);
    s[1]->SetEnabled(true);
    s[1]->SetEnabled(true); // enabling twice lists it once
    // Disabling B and D leaves A, C, E. Enabling B again appends it at the end instead of
    // restoring its old place, and D stays out because its object is inactive.
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{s[0], s[2], s[4], s[1]}));
    Particles::RegisterTypes(); // Instantiate copies registered component types
    GameObject* copy = SceneManager::Instantiate(s[0]->GetGameObject());
    auto* copied = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{s[0], s[2], s[4], s[1], copied}))
        << "a copy is listed on its own, after the others";
    SceneManager::DestroyImmediate(&s[0]->GetGameObject());
    copied->SetEnabled(false);
    // Removing the first and the last entry must not disturb the order of those between.
    EXPECT_EQ(ParticleSystem::AllActive(), (std::vector<ParticleSystem*>{s[2], s[4], s[1]}));
}

TEST_F(ParticleSystemTest, OneHookStepsEverySystemOnceAndReturnsAfterTheHooksWereCleared) {
    auto rate = [](ParticleSystem& s) { s.Emission.RateOverTime = 10; };
    auto* first = MakeSystem(rate);
    auto* second = MakeSystem(rate);
    Run(1);
    EXPECT_EQ(first->ParticleCount(), 10);
    EXPECT_EQ(second->ParticleCount(), 10);

    PhaseHooks::Clear();
    Run(1);
    EXPECT_EQ(first->ParticleCount(), 10) << "no hook, no stepping";
    // Creating a system installs the hook again. The single hook steps the older systems too, so
    // the first one moves on from 10 to 20.
    auto* third = MakeSystem(rate);
    Run(1);
    EXPECT_EQ(first->ParticleCount(), 20);
    EXPECT_EQ(third->ParticleCount(), 10);
    // Three systems share one hook. One hook per system would step each of them several times a
    // frame.
    EXPECT_EQ(PhaseHooks::Count(FramePhase::Update), 1u);
}

// ---- content ------------------------------------------------------------------------------------------

class ParticleContentTest : public ParticleSystemTest {
protected:
    // The base SetUp is called explicitly because this override replaces it, and the seed would
    // otherwise not be set.
    void SetUp() override {
        ParticleSystemTest::SetUp();
        RegisterTypes();
        Content::ContentLoader::SetRoot(content.Dir());
    }
    // Members are constructed before SetUp runs, so the folder can already be passed to the loader
    // there.
    ContentFixtures::TempContent content;
};

// Ranges appear in each accepted form: [min, max], an object with min and max, and a single
// number. Other values differ from those asserted elsewhere, so that a field read into the wrong
// place is noticed.
const char* SPARKS_TEMPLATE = R"json({
  "name": "Sparks",
  "components": [{"type": "ParticleSystem", "fields": {
    "duration": 0.5, "looping": false, "playOnAwake": true, "startDelay": 0.1,
    "startLifetime": [0.2, 0.4], "startSpeed": {"min": 1, "max": 2}, "startSize": 0.1,
    "startColor": {"min": [1, 0.8, 0], "max": [1, 0.2, 0, 0.5]},
    "gravityModifier": 1.5, "simulationSpace": "World", "maxParticles": 40,
    "simulationSpeed": 1.25, "useUnscaledTime": true,
    "emission": {"enabled": true, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12, "cycles": 2, "interval": 0.1}]},
    "shape": {"shapeType": "Hemisphere", "radius": 0.2, "emitFromSurface": true},
    "colorOverLifetime": {"enabled": true, "start": [1, 1, 1, 1], "end": [1, 1, 1, 0]},
    "sizeOverLifetime": {"enabled": true, "curve": [[0, 1, -1, -1], [1, 0, -1, -1]]}
  }}],
  "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"startSize": [1, 2]}}]}]
})json";

TEST_F(ParticleContentTest, TemplateReadsEveryFieldAndInstantiateCopiesAPlayingSystem) {
    content.Write("templates/Sparks", SPARKS_TEMPLATE);
    GameObject* tpl = Content::ContentLoader::LoadTemplate("templates/Sparks");
    // On failure the loader's first error is printed, since a null pointer alone would not tell
    // which field was refused.
    ASSERT_NE(tpl, nullptr) << (Content::ContentLoader::LastErrors().empty() ? ""
                                                                             : Content::ContentLoader::LastErrors()[0]);
    auto* src = tpl->GetComponent<ParticleSystem>();
    ASSERT_NE(src, nullptr);
    EXPECT_FLOAT_EQ(src->Duration, 0.5f);
    EXPECT_FALSE(src->Looping);
    EXPECT_FLOAT_EQ(src->StartDelay, 0.1f);
    EXPECT_EQ(src->StartLifetime.Min, 0.2f);
    EXPECT_EQ(src->StartLifetime.Max, 0.4f);
    EXPECT_EQ(src->StartSpeed.Min, 1);
    EXPECT_EQ(src->StartSpeed.Max, 2);
    // A single number sets both ends of the range.
    EXPECT_EQ(src->StartSize.Min, 0.1f);
    EXPECT_EQ(src->StartSize.Max, 0.1f);
    // The template gives three channels for this colour; the missing alpha becomes 1.
    EXPECT_EQ(src->StartColor.Min, (Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(src->StartColor.Max, (Color{1, 0.2f, 0, 0.5f}));
    EXPECT_FLOAT_EQ(src->GravityModifier, 1.5f);
    EXPECT_EQ(src->Space, SimulationSpace::World);
    EXPECT_EQ(src->MaxParticles, 40);
    EXPECT_FLOAT_EQ(src->SimulationSpeed, 1.25f);
    EXPECT_TRUE(src->UseUnscaledTime);
    ASSERT_EQ(src->Emission.Bursts.size(), 1u);
    EXPECT_EQ(src->Emission.Bursts[0].Count, 12);
    EXPECT_EQ(src->Emission.Bursts[0].Cycles, 2);
    EXPECT_EQ(src->Shape.Shape, ShapeType::Hemisphere);
    EXPECT_TRUE(src->Shape.EmitFromSurface);
    EXPECT_TRUE(src->ColorOverLifetime.Enabled);
    EXPECT_EQ(src->ColorOverLifetime.End.a, 0);
    ASSERT_EQ(src->SizeOverLifetime.Curve.Length(), 2);
    // Both keys have tangents of -1, which makes the curve the straight line from 1 to 0.
    EXPECT_FLOAT_EQ(src->SizeOverLifetime.Curve.Evaluate(0.5f), 0.5f);
    auto* smoke = tpl->GetTransform().Find("Smoke")->GetGameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->StartSize.Max, 2);
    EXPECT_TRUE(ParticleSystem::AllActive().empty()) << "templates never run";

    GameObject* copy = SceneManager::Instantiate(*tpl, Vector3(0, 10, 0), Math::Identity());
    auto* ps = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ParticleSystem::AllActive().size(), 2u) << "the copy and its child system";
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->Emission.Bursts.size(), 1u);
    EXPECT_EQ(ps->SizeOverLifetime.Curve.Length(), 2);
    // Start delay, duration and the upper end of the lifetime range.
    EXPECT_FLOAT_EQ(ps->TotalDuration(), 0.1f + 0.5f + 0.4f);

    Time::SetTimeScale(0); // the copy runs on unscaled time
    // System time runs 1.25 times as fast as the frames, hence the division. At 0.12 s of system
    // time the 0.1 s delay is over and only the first burst cycle has fired.
    RunUntil(0.12 / 1.25);
    ASSERT_EQ(ps->ParticleCount(), 12);
    // The margin is the radius 0.2 plus 0.05, the way flown at 2 units per second in the 0.025 s
    // since the burst.
    for (auto& p : ps->Particles()) EXPECT_NEAR(p.Position.y, 10, 0.25f) << "born around the copy's world position";
    RunUntil(0.28 / 1.25);
    // The second cycle fires at 0.2 s of system time. The first particles were born at 0.1 s and
    // live at least 0.2 s, so they last until 0.3 s.
    EXPECT_EQ(ps->ParticleCount(), 24) << "the second burst cycle, the first still alive";
    EXPECT_EQ(src->ParticleCount(), 0);
    RunUntil(1.1 / 1.25);
    // 1.1 s is past the total duration of 1.0 s. The child is left out because it has settings of
    // its own.
    EXPECT_FALSE(ps->IsAlive(false));
}

TEST_F(ParticleContentTest, BadFieldValuesAreReportedWithTheirField) {
    content.Write("templates/Bad", R"json({"name": "Bad", "components": [{"type": "ParticleSystem", "fields": {
      "simulationSpace": "Galaxy", "startLifetime": [1, 2, 3],
      "shape": {"shapeType": "Torus"}, "sizeOverLifetime": {"curve": [[0]]}}}]})json");
    EXPECT_EQ(Content::ContentLoader::LoadTemplate("templates/Bad"), nullptr);
    const auto& errors = Content::ContentLoader::LastErrors();
    using testing::AllOf;
    using testing::Contains;
    using testing::HasSubstr;
    // Exactly four, one for each bad field: loading goes on after the first error, and no error
    // brings a second one with it.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_THAT(errors, Contains(HasSubstr("\"simulationSpace\": unknown value \"Galaxy\"")));
    EXPECT_THAT(errors, Contains(HasSubstr("\"startLifetime\": expected a number, [min, max]")));
    EXPECT_THAT(errors, Contains(HasSubstr("shapeType\": unknown value \"Torus\"")));
    // Both parts must occur in the same message, so the error is tied to the curve.
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("curve"), HasSubstr("expected a key [time, value]"))));
}

TEST_F(ParticleContentTest, CountsBeyondWhatASystemCanMakeAreRefused) {
    content.Write("templates/Huge", R"json({"name": "Huge", "components": [{"type": "ParticleSystem", "fields": {
      "maxParticles": 2000000000, "emission": {"bursts": [{"count": 30}, {"count": -1, "cycles": 50000}]}}}]})json");
    EXPECT_EQ(Content::ContentLoader::LoadTemplate("templates/Huge"), nullptr);
    const auto& errors = Content::ContentLoader::LastErrors();
    using testing::Contains;
    using testing::HasSubstr;
    // The first burst is valid and adds nothing. The second breaks two limits and is reported for
    // each, with its index in the path.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors, Contains(HasSubstr("field \"maxParticles\": 2000000000 is outside 0-10000")));
    EXPECT_THAT(errors, Contains(HasSubstr("field \"emission.bursts[1].count\": -1 is outside 0-10000")));
    EXPECT_THAT(errors, Contains(HasSubstr("field \"emission.bursts[1].cycles\": 50000 is outside 0-10000")));
}

} // namespace
