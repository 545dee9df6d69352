#pragma once
// A scripted play session of the shipped game: the application started headless from content/ with a
// timeline of tests/game/scripts fed through --script as a player's device would be, over a store of its
// own in a temporary folder, and shut down after the test.
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/di/Container.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class ScriptedSessionFixture : public ::testing::Test {
protected:
    /// Starts the game with the timeline tests/game/scripts/`script` and the random seed `seed`.
    void StartSession(const std::string& script, std::uint64_t seed) {
        std::string pattern = (std::filesystem::temp_directory_path() / "scripted-session-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _storeDir = pattern;
        setenv(Engine::Store::KeyValueStore::DATA_DIR_ENV, _storeDir.c_str(), 1);
        Engine::Store::KeyValueStore::Close();
        Engine::ApplicationOptions options;
        options.Headless = true;
        options.Seed = seed;
        const char* dir = std::getenv("CONTENT_DIR");
        options.ContentRoot = dir ? dir : "content";
        options.ScriptFile = std::string(GAME_TEST_SCRIPTS_DIR) + "/" + script;
        ASSERT_TRUE(Engine::Application::Start(options, &Game::RegisterTypes));
        _started = true;
    }
    void TearDown() override {
        if (_started) Engine::Application::Shutdown();
        Engine::Store::KeyValueStore::Close();
        unsetenv(Engine::Store::KeyValueStore::DATA_DIR_ENV);
        if (!_storeDir.empty()) std::filesystem::remove_all(_storeDir);
    }
    /// The container of the play scene's scope; null before the play scene is up.
    static std::shared_ptr<Engine::Di::Container> Sandbox() {
        for (auto* scope : Engine::SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (!scope->IsProjectRoot() && scope->GetContainer()->TryResolve<Core::InputSystem::IPlayerSpawnService>())
                return scope->GetContainer();
        return nullptr;
    }
    static Core::Entity::Characters::Adapters::PlayerCharacterAdapter* Controller() {
        auto sandbox = Sandbox();
        return sandbox ? sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>()->PlayerCharacterAdapter() : nullptr;
    }

private:
    std::string _storeDir;
    bool _started = false;
};
