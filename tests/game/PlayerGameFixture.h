#pragma once
// The shipped game started headless, with a persistent store of its own in a fresh folder, played
// into its first frames: the player's controller stands at the spawn point with its first body.
#include "HeadlessGameFixture.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"

#include "engine/input/Controls.h"
#include "engine/store/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

/// Buttons held and axes set by the test, fed to the named controls like a device.
struct TestInputSource final : Engine::Input::IInputSource {
    std::unordered_set<std::string> Held;
    std::unordered_map<std::string, float> Axes;
    void Sample(long long, Engine::Input::RawInputFrame& frame) override {
        frame.HeldButtons.insert(Held.begin(), Held.end());
        for (const auto& [name, value] : Axes) frame.Axes[name] = value;
    }
};

class PlayerGameFixture : public HeadlessGameFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "player-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _storeDir = pattern;
        setenv(Engine::Store::KeyValueStore::DATA_DIR_ENV, _storeDir.c_str(), 1);
        Engine::Store::KeyValueStore::Close();
        PresetStore();
        HeadlessGameFixture::SetUp();
        Engine::Input::Controls::AddSource(input);
        ASSERT_NO_FATAL_FAILURE(EnterSandbox());
        auto sandbox = Sandbox();
        spawnService = sandbox->Resolve<Core::InputSystem::IPlayerSpawnService>();
        cameraService = sandbox->Resolve<Core::CameraSystem::ICameraService>();
    }
    void TearDown() override {
        Engine::Input::Controls::RemoveSource(input);
        HeadlessGameFixture::TearDown();
        Engine::Store::KeyValueStore::Close();
        unsetenv(Engine::Store::KeyValueStore::DATA_DIR_ENV);
        std::filesystem::remove_all(_storeDir);
    }
    /// Writes what the store holds before the game starts; nothing by default.
    virtual void PresetStore() {}

    Core::Entity::Characters::Adapters::PlayerCharacterAdapter* Controller() const {
        return spawnService->PlayerCharacterAdapter();
    }
    Core::Entity::Characters::CharacterContext* Body() const {
        return Controller() ? Controller()->CurrentContext() : nullptr;
    }

    std::shared_ptr<TestInputSource> input = std::make_shared<TestInputSource>();
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> spawnService;
    std::shared_ptr<Core::CameraSystem::ICameraService> cameraService;

private:
    std::string _storeDir;
};
