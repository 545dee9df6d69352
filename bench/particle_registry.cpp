// Enabling and disabling many particle systems that stay live together, as prewarming a large effect
// pool does (every pooled copy of an effect is an active object until it is used). The cost per system
// with 20,000 live systems is compared with the cost per system with 2,000 in the same process: a list
// searched on each registration makes the ratio grow with the count (about 10 here); a registry with
// constant-time entries keeps it near 1.
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Seconds per system to enable `count` systems (all live at once), then disable them in enable order.
double SecondsPerSystem(int count) {
    Engine::SceneManager::Reset();
    std::vector<Engine::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Effect");
        go->SetActive(false);
        go->AddComponent<Engine::Particles::ParticleSystem>()->PlayOnAwake = false;
        objects.push_back(go);
    }
    const auto t0 = Clock::now();
    for (auto* go : objects) go->SetActive(true);
    for (auto* go : objects) go->SetActive(false);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    Engine::SceneManager::Reset();
    return seconds / count;
}

/// The best of a few runs, so a busy machine disturbs the figure less.
double Best(int count, int runs) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) best = std::min(best, SecondsPerSystem(count));
    return best;
}

} // namespace

int main() {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Engine::Particles::RegisterTypes();
    constexpr int SMALL = 2000;
    constexpr int LARGE = 20000;
    Best(SMALL, 1); // warm-up

    const double small = Best(SMALL, 5);
    const double large = Best(LARGE, 5);
    std::printf("enable + disable, %5d live systems: %8.3f us per system\n", SMALL, small * 1e6);
    std::printf("enable + disable, %5d live systems: %8.3f us per system\n", LARGE, large * 1e6);
    std::printf("RATIO particle_registration_per_system_20000_vs_2000 %.3f goal <= 2.0\n", large / small);
    return 0;
}
