// Player frame benchmark: the whole headless frame of the sandbox with the player's body walking in a
// circle (stick forward, a slow look turn, fed as a device would feed the named controls) and 20 AI
// "pistolman" bodies standing in a grid, against the physics step alone of the same world in the same
// run: the time spent inside Bullet's internal steps (PhysicsWorld::InternalStepSeconds). 600 frames
// at 60 frames per second, best of ROUNDS rounds.
// Goals: frame / physics step <= 1.5, and a frame within 4 ms on this machine. Nothing asserts them.
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"
#include "bench/support/GameSandbox.h"

#include "engine/di/Container.h"
#include "engine/input/Controls.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int FRAMES = 600;
constexpr int ROUNDS = 2;
constexpr int AI_BODIES = 20;
constexpr float DT = 1.0f / 60.0f;

/// The player's stick held forward and a slow look turn, so the body walks a circle.
struct WalkInCircle final : Input::IInputSource {
    void Sample(long long, Input::RawInputFrame& frame) override {
        frame.Axes["Vertical"] = 1;
        frame.Axes["Mouse X"] = 0.6f;
    }
};

struct Round {
    double FrameSeconds = 1e9;
    double PhysicsSeconds = 0;
};

} // namespace

int main() {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto spawn = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>();
    auto* player = spawn->PlayerCharacterAdapter();
    if (!player || !player->CurrentContext()) {
        std::printf("the player has no body\n");
        return 1;
    }
    // Only the player's body and the 20 bodies of the benchmark act.
    Bench::ClearLevel(*repository, player->CurrentContext());
    auto aiFactory = sandbox->Resolve<Core::Factory::IAiCharacterFactory>();
    for (int i = 0; i < AI_BODIES; ++i) {
        const Vector3 at{-10.0f + 5.0f * static_cast<float>(i % 5), 0.1f, 8.0f + 4.0f * static_cast<float>(i / 5)};
        if (!aiFactory->CreateObject("pistolman", at, Math::AngleAxis(180, Math::Up))) {
            std::printf("no AI body\n");
            return 1;
        }
    }
    for (int i = 0; i < 60; ++i) Application::Frame(DT); // settle
    auto walk = std::make_shared<WalkInCircle>();
    Input::Controls::AddSource(walk);
    for (int i = 0; i < 30; ++i) Application::Frame(DT); // into the walk

    Round best;
    for (int round = 0; round < ROUNDS; ++round) {
        Physics::PhysicsWorld::ResetStepTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FRAMES; ++i) Application::Frame(DT);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best.FrameSeconds) best = {seconds, Physics::PhysicsWorld::InternalStepSeconds()};
    }
    Input::Controls::RemoveSource(walk);
    auto* body = player->CurrentContext();
    const float speed = glm::length(player->Velocity());
    std::printf("player frame: %d frames with the player walking (%.2f m/s, %s) and %d AI bodies, best of %d\n", FRAMES,
                speed, body && !body->Health().IsDeath() ? "alive" : "dead", AI_BODIES, ROUNDS);
    std::printf("frame %.3f ms, physics step %.3f ms (goal: frame <= 4 ms)\n", best.FrameSeconds * 1e3 / FRAMES,
                best.PhysicsSeconds * 1e3 / FRAMES);
    if (best.PhysicsSeconds > 0)
        std::printf("RATIO player_frame_vs_physics_step %.3f goal <= 1.50\n", best.FrameSeconds / best.PhysicsSeconds);
    Application::Shutdown();
    return 0;
}
