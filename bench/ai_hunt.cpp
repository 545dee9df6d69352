// AI hunt benchmark: the whole headless frame of the sandbox with 20 AI "pistolman" characters and 10
// hungry heads on the navigation mesh, each character set on a head behind it and running its tree
// (walking through the crowd until it sees the head, then aim and trigger). The AI's own cost is the frame time of that world less the frame
// time of the same world with every tree paused and every agent switched off, measured in the same run,
// against the physics step alone (the time inside Bullet's internal steps) of the hunting world.
// 1000 frames at 60 frames per second per round, rounds alternating, best of ROUNDS each. Nothing
// asserts the goal.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiCharacterFactory.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "bench/support/GameSandbox.h"

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Engine;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;

namespace {

constexpr int FRAMES = 1000;
constexpr int ROUNDS = 2;
constexpr int CHARACTERS = 20;
constexpr int HEADS = 10;
constexpr float DT = 1.0f / 60.0f;
constexpr float HEAD_HEALTH = 1e6f;

Vector3 CharacterPoint(int i) {
    return {-18.0f + 4.0f * static_cast<float>(i % 10), 0.1f, -16.0f + 4.0f * static_cast<float>(i / 10)};
}
Vector3 HeadPoint(int i) { return {-18.0f + 4.0f * static_cast<float>(i), 0.1f, 12.0f}; }

struct Round {
    double FrameSeconds = 1e9;
    double PhysicsSeconds = 0;
};

/// Trees ticking and agents walking (true), or every tree paused and every agent off (false).
void SetAi(const std::vector<Handle<AiCharacterAdapter>>& characters, bool on) {
    for (auto& handle : characters) {
        AiCharacterAdapter* adapter = handle.Get();
        if (!adapter) continue;
        if (on) adapter->TreeRunner()->Resume();
        else adapter->TreeRunner()->Pause();
        adapter->NavMeshAgent()->SetEnabled(on);
    }
}

Round Measure(const std::vector<Handle<AiCharacterAdapter>>& characters, bool ai) {
    SetAi(characters, ai);
    Physics::PhysicsWorld::ResetStepTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i) Application::Frame(DT);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, Physics::PhysicsWorld::InternalStepSeconds()};
}

} // namespace

int main() {
    if (!Bench::StartSandbox(3)) {
        std::printf("the game did not start from content\n");
        return 1;
    }
    auto sandbox = Bench::SandboxContainer();
    auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
    auto* player = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>()->PlayerCharacterAdapter();
    Bench::ClearLevel(*repository, player ? player->CurrentContext() : nullptr);

    auto heads = sandbox->Resolve<Core::Factory::IAiHeadFactory>();
    std::vector<std::shared_ptr<Core::Entity::Ai::IAiTarget>> targets;
    std::vector<Handle<Core::Entity::Head::HeadContext>> headBodies;
    std::vector<Handle<Core::Entity::Head::AiHeadAdapter>> headAdapters;
    for (int i = 0; i < HEADS; ++i) {
        auto* adapter = dynamic_cast<Core::Entity::Head::AiHeadAdapter*>(
            heads->Create("hungry_head", HeadPoint(i), Math::AngleAxis(180, Math::Up)));
        std::shared_ptr<Core::Entity::Ai::IAiTarget> target;
        if (!adapter || !adapter->CurrentContext() || !adapter->CurrentContext()->TryGetAiTarget(target)) {
            std::printf("no head\n");
            return 1;
        }
        // Heads that live through the whole run: the hunt, not the removal, is measured.
        adapter->CurrentContext()->Health().SetCurrentHealth(HEAD_HEALTH);
        targets.push_back(target);
        headBodies.emplace_back(adapter->CurrentContext());
        headAdapters.emplace_back(adapter);
    }
    auto characters = sandbox->Resolve<Core::Factory::IAiCharacterFactory>();
    std::vector<Handle<AiCharacterAdapter>> hunters;
    for (int i = 0; i < CHARACTERS; ++i) {
        // Facing away from the heads: each has to turn and walk before it sees its own.
        AiCharacterAdapter* adapter =
            characters->CreateObject("pistolman", CharacterPoint(i), Math::AngleAxis(180, Math::Up));
        if (!adapter) {
            std::printf("no AI character\n");
            return 1;
        }
        hunters.emplace_back(adapter);
    }
    for (int i = 0; i < 30; ++i) Application::Frame(DT); // trees start, agents attach
    // The heads are the hunted, held where they are: hunting back, they would eat the hunters and
    // leave fewer bodies in each round than in the last.
    for (auto& head : headAdapters)
        if (auto* adapter = head.Get()) {
            adapter->TreeRunner()->Pause();
            if (auto* agent = adapter->NavAgent()) agent->SetEnabled(false);
        }
    for (int i = 0; i < CHARACTERS; ++i)
        if (auto* adapter = hunters[static_cast<std::size_t>(i)].Get())
            adapter->Blackboard()->SetValue("AiTarget", targets[static_cast<std::size_t>(i % HEADS)]);

    Round hunting, still;
    for (int round = 0; round < ROUNDS; ++round) {
        Round on = Measure(hunters, true);
        if (on.FrameSeconds < hunting.FrameSeconds) hunting = on;
        Round off = Measure(hunters, false);
        if (off.FrameSeconds < still.FrameSeconds) still = off;
    }
    int alive = 0;
    for (auto& h : hunters)
        if (h.Get() && h->CurrentContext() && !h->CurrentContext()->Health().IsDeath()) ++alive;
    int running = 0;
    SetAi(hunters, true);
    for (auto& h : hunters)
        if (h.Get() && h->TreeRunner()->IsRunning()) ++running;
    int hit = 0;
    for (auto& h : headBodies)
        if (h.Get() && h->Health().CurrentHealth() < HEAD_HEALTH) ++hit;
    std::vector<float> walked;
    for (int i = 0; i < CHARACTERS; ++i)
        if (auto* adapter = hunters[static_cast<std::size_t>(i)].Get())
            walked.push_back(Math::Distance(adapter->GetTransform().Position(), CharacterPoint(i)));
    std::sort(walked.begin(), walked.end());
    const double aiCost = std::max(0.0, hunting.FrameSeconds - still.FrameSeconds);
    std::printf("ai hunt: %d frames, %d AI characters (%d alive at the end, %d trees running), %d heads, best of %d\n",
                FRAMES, CHARACTERS, alive, running, HEADS, ROUNDS);
    std::printf("%d of %d heads hit, median character %.1f m from its start\n", hit, HEADS,
                walked.empty() ? 0.0 : static_cast<double>(walked[walked.size() / 2]));
    std::printf("frame %.3f ms hunting, %.3f ms still, physics step %.3f ms, AI %.3f ms\n",
                hunting.FrameSeconds * 1e3 / FRAMES, still.FrameSeconds * 1e3 / FRAMES,
                hunting.PhysicsSeconds * 1e3 / FRAMES, aiCost * 1e3 / FRAMES);
    if (hunting.PhysicsSeconds > 0)
        std::printf("RATIO ai_hunt_vs_physics_step %.3f goal <= 0.50\n", aiCost / hunting.PhysicsSeconds);
    Application::Shutdown();
    return 0;
}
