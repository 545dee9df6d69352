#pragma once
// The shipped game started headless from content/, for benchmarks that measure whole frames of it.
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace Bench {

/// The container of the play scene's scope (not the project's); null before a play scene is loaded.
inline std::shared_ptr<Engine::Di::Container> SandboxContainer() {
    for (auto* scope : Engine::SceneManager::FindObjectsOfType<Installer::InstallerScope>())
        if (!scope->IsProjectRoot()) return scope->GetContainer();
    return nullptr;
}

/// Starts the game headless and runs frames until "Sandbox-Base" is open, then the frame in which its
/// level fills from the spawn points (and the player gets its first body). False when either fails.
inline bool StartSandbox(std::optional<std::uint64_t> seed = std::nullopt) {
    constexpr float DT = 1.0f / 60.0f;
    Engine::ApplicationOptions options;
    options.Headless = true;
    if (seed) options.Seed = *seed;
    const char* dir = std::getenv("CONTENT_DIR");
    options.ContentRoot = dir ? dir : "content";
    if (!Engine::Application::Start(options, &Game::RegisterTypes)) return false;
    for (int i = 0; i < 60; ++i) {
        Engine::Application::Frame(DT);
        auto* scene = Engine::SceneManager::ActiveScene();
        if (scene && scene->Name() == "Sandbox-Base") {
            Engine::Application::Frame(DT);
            return true;
        }
    }
    return false;
}

/// Discards every entity of the level but the pooled projectiles and `keep` (none: keeps nothing more), so
/// that only what a benchmark makes acts.
inline void ClearLevel(Core::Entity::Repository::IEntityRepository& repository,
                       const Core::Entity::EntityContext* keep = nullptr) {
    std::vector<Core::Entity::EntityContext*> level;
    for (auto* e : repository.EntityContexts())
        if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e) && e != keep) level.push_back(e);
    for (auto* e : level) Core::Factory::DiscardEntity(*e, repository);
}

} // namespace Bench
