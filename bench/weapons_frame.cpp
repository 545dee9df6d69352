// Weapons frame benchmark: the whole headless frame of the sandbox while the player's body holds its
// pistol's fire button and a grenade lands among 20 AI "pistolman" bodies every second (blasts, pushes,
// debris, limbs taking damage), against the physics step alone of the same world in the same run: the
// time spent inside Bullet's internal steps (PhysicsWorld::InternalStepSeconds). Also the worst frame
// against the median frame of the same run, for the spikes of the blasts. 600 frames at 60 frames per
// second, best of ROUNDS rounds. Nothing asserts the goals.
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "bench/support/GameSandbox.h"

#include "engine/di/Container.h"
#include "engine/input/Controls.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int FRAMES = 600;
constexpr int ROUNDS = 2;
constexpr int AI_BODIES = 20;
constexpr int GRENADE_EVERY = 60;
constexpr float DT = 1.0f / 60.0f;

/// The fire button held down, as a device holds it.
struct HoldFire final : Input::IInputSource {
    void Sample(long long, Input::RawInputFrame& frame) override { frame.HeldButtons.insert("MainAction"); }
};

struct Round {
    double FrameSeconds = 1e9;
    double PhysicsSeconds = 0;
    double WorstFrame = 0;
    double MedianFrame = 0;
};

Vector3 GridPoint(int i) {
    return {-10.0f + 5.0f * static_cast<float>(i % 5), 0.1f, 8.0f + 4.0f * static_cast<float>(i / 5)};
}

} // namespace

int main() {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto* player = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>()->PlayerCharacterAdapter();
    if (!player || !player->CurrentContext()) {
        std::printf("the player has no body\n");
        return 1;
    }
    // Only the player's body and the bodies of the benchmark act.
    std::vector<Core::Entity::EntityContext*> level;
    for (auto* e : repository->EntityContexts())
        if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e) && e != player->CurrentContext()) level.push_back(e);
    for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
    auto aiFactory = sandbox->Resolve<Core::Factory::IAiCharacterFactory>();
    for (int i = 0; i < AI_BODIES; ++i)
        if (!aiFactory->CreateObject("pistolman", GridPoint(i), Math::AngleAxis(180, Math::Up))) {
            std::printf("no AI body\n");
            return 1;
        }
    auto throwables = sandbox->Resolve<Core::Factory::IThrowableFactory>();
    for (int i = 0; i < 60; ++i) Application::Frame(DT); // settle
    auto fire = std::make_shared<HoldFire>();
    Input::Controls::AddSource(fire);
    for (int i = 0; i < 60; ++i) Application::Frame(DT); // the aim comes up and the pistol fires

    Round best;
    int grenades = 0;
    std::vector<double> frames(FRAMES);
    for (int round = 0; round < ROUNDS; ++round) {
        Physics::PhysicsWorld::ResetStepTiming();
        double total = 0;
        for (int i = 0; i < FRAMES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (i % GRENADE_EVERY == 0) {
                const Vector3 at = GridPoint((i / GRENADE_EVERY) % AI_BODIES) + Vector3(1.5f, 2.0f, 0);
                if (throwables->CreateObject(Core::Factory::ThrowableCreationData(
                        at, Vector3(0, -1, 0), 2, player->CurrentContext(), "grenade", Vector3(0))))
                    ++grenades;
            }
            Application::Frame(DT);
            frames[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += frames[i];
        }
        if (total < best.FrameSeconds) {
            std::vector<double> sorted = frames;
            std::sort(sorted.begin(), sorted.end());
            best = {total, Physics::PhysicsWorld::InternalStepSeconds(), sorted.back(), sorted[FRAMES / 2]};
        }
    }
    Input::Controls::RemoveSource(fire);
    std::printf("weapons frame: %d frames with the player firing and %d grenades among %d AI bodies, best of %d\n",
                FRAMES, grenades, AI_BODIES, ROUNDS);
    std::printf("frame %.3f ms, physics step %.3f ms, worst frame %.3f ms, median %.3f ms\n",
                best.FrameSeconds * 1e3 / FRAMES, best.PhysicsSeconds * 1e3 / FRAMES, best.WorstFrame * 1e3,
                best.MedianFrame * 1e3);
    if (best.PhysicsSeconds > 0)
        std::printf("RATIO weapons_frame_vs_physics_step %.3f goal <= 1.50\n", best.FrameSeconds / best.PhysicsSeconds);
    if (best.MedianFrame > 0)
        std::printf("RATIO weapons_worst_frame_vs_median %.3f goal <= 4.00\n", best.WorstFrame / best.MedianFrame);
    Application::Shutdown();
    return 0;
}
