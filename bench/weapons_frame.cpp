// Weapons frame benchmark: the whole headless frame of the sandbox with 20 AI "pistolman" bodies in a
// grid under fire from four "rifleman" bodies holding their automatic rifles' triggers, a grenade going
// off among them every 100 frames (ten in all) and 100 props scattered around them, against the physics
// step alone of the same world in the same run: the time spent inside Bullet's internal steps
// (PhysicsWorld::InternalStepSeconds). Also the worst single frame against the 16 ms budget of a 60 Hz
// frame. 1000 frames at 60 frames per second, best of ROUNDS rounds. Nothing asserts the goals.
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "bench/support/GameSandbox.h"

#include "engine/di/Container.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Engine;

namespace {

constexpr int FRAMES = 1000;
constexpr int ROUNDS = 2;
constexpr int TARGETS = 20;
constexpr int SHOOTERS = 4;
constexpr int PROPS = 100;
constexpr int GRENADE_EVERY = 100;
constexpr float DT = 1.0f / 60.0f;
constexpr double BUDGET_SECONDS = 0.016;

Vector3 GridPoint(int i) {
    return {-10.0f + 5.0f * static_cast<float>(i % 5), 0.1f, 8.0f + 4.0f * static_cast<float>(i / 5)};
}

struct Round {
    double FrameSeconds = 1e9;
    double PhysicsSeconds = 0;
    double WorstFrame = 0;
};

} // namespace

int main() {
    if (!Bench::StartSandbox(1)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto* player = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>()->PlayerCharacterAdapter();
    Core::Entity::EntityContext* playerBody = player ? player->CurrentContext() : nullptr;
    // Only the bodies and props of the benchmark act (the player's body stands aside).
    Bench::ClearLevel(*repository, playerBody);

    auto aiFactory = sandbox->Resolve<Core::Factory::IAiCharacterFactory>();
    for (int i = 0; i < TARGETS; ++i)
        if (!aiFactory->CreateObject("pistolman", GridPoint(i), Math::AngleAxis(180, Math::Up))) {
            std::printf("no AI body\n");
            return 1;
        }
    std::vector<Handle<Core::Entity::Characters::CharacterContext>> shooters;
    for (int i = 0; i < SHOOTERS; ++i) {
        auto* adapter = aiFactory->CreateObject("rifleman", Vector3(-6.0f + 4.0f * static_cast<float>(i), 0.1f, 0),
                                                Math::Identity());
        auto* made = adapter ? adapter->CurrentContext() : nullptr;
        if (!made) {
            std::printf("no shooter\n");
            return 1;
        }
        shooters.emplace_back(made);
    }
    auto objects = sandbox->Resolve<Core::Factory::IObjectFactory>();
    const char* propKeys[] = {"crate", "barrel", "traffic_cone", "plank"};
    for (int i = 0; i < PROPS; ++i) {
        const Vector3 at{-14.0f + 1.4f * static_cast<float>(i % 20), 0.6f, 4.0f + 5.0f * static_cast<float>(i / 20)};
        if (!objects->CreateObject(propKeys[i % 4], at)) {
            std::printf("no prop %s\n", propKeys[i % 4]);
            return 1;
        }
    }
    for (int i = 0; i < 60; ++i) Application::Frame(DT); // settle; the bodies take up their items

    // The shooters hold their rifles' triggers for the whole run.
    int firing = 0;
    for (auto& shooter : shooters) {
        auto* inventory = shooter ? shooter->Inventory.Get() : nullptr;
        if (inventory && !inventory->SelectedItem()) inventory->TrySelectItem(0);
        auto* gun =
            inventory
                ? dynamic_cast<Core::Inventory::Items::Weapon::ProjectileWeaponContext*>(inventory->SelectedItem())
                : nullptr;
        if (gun) {
            gun->_shouldShoot = true;
            ++firing;
        }
    }
    auto throwables = sandbox->Resolve<Core::Factory::IThrowableFactory>();

    Round best;
    int grenades = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        Physics::PhysicsWorld::ResetStepTiming();
        double total = 0, worst = 0;
        for (int i = 0; i < FRAMES; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (i % GRENADE_EVERY == 0) {
                const Vector3 at = GridPoint((i / GRENADE_EVERY * 7) % TARGETS) + Vector3(1.5f, 2.0f, 0);
                if (throwables->CreateObject(
                        Core::Factory::ThrowableCreationData(at, Vector3(0, -1, 0), 2, nullptr, "grenade", Vector3(0))))
                    ++grenades;
            }
            Application::Frame(DT);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            worst = std::max(worst, seconds);
        }
        if (total < best.FrameSeconds) best = {total, Physics::PhysicsWorld::InternalStepSeconds(), worst};
    }
    std::printf("weapons frame: %d frames, %d of %d shooters firing, %d grenades, %d AI bodies, %d props, best of %d\n",
                FRAMES, firing, SHOOTERS, grenades, TARGETS, PROPS, ROUNDS);
    std::printf("frame %.3f ms, physics step %.3f ms, worst frame %.3f ms (goal: none over 16 ms)\n",
                best.FrameSeconds * 1e3 / FRAMES, best.PhysicsSeconds * 1e3 / FRAMES, best.WorstFrame * 1e3);
    if (best.PhysicsSeconds > 0)
        std::printf("RATIO weapons_frame_vs_physics_step %.3f goal <= 1.50\n", best.FrameSeconds / best.PhysicsSeconds);
    std::printf("RATIO weapons_worst_frame_vs_16ms %.3f goal <= 1.00\n", best.WorstFrame / BUDGET_SECONDS);
    Application::Shutdown();
    return 0;
}
