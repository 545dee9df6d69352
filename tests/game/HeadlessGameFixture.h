#pragma once
// The shipped game started headless from content/, for tests that play whole scenes.
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"

#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

class HeadlessGameFixture : public EngineTest {
protected:
    static constexpr std::uint64_t SEED = 12345;

    void SetUp() override {
        Engine::ApplicationOptions options;
        options.Headless = true;
        // Each test draws the same random sequence whatever ran before it in the process.
        options.Seed = SEED;
        const char* dir = std::getenv("CONTENT_DIR");
        options.ContentRoot = dir ? dir : "content";
        Configure(options);
        ASSERT_TRUE(Engine::Application::Start(options, &Game::RegisterTypes));
    }
    void TearDown() override { Engine::Application::Shutdown(); }
    /// Changes the start-up options (a window instead of headless, its size).
    virtual void Configure(Engine::ApplicationOptions&) {}

    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Application::Frame(1.0f / 60.0f);
    }
    /// Runs frames until "Sandbox-Base" is the active scene (at most 30), then the one in which the
    /// level fills from its spawn points (start and post-start). Fails the test when the scene does not open.
    static void EnterSandbox() {
        auto inSandbox = [] {
            return Engine::SceneManager::ActiveScene() && Engine::SceneManager::ActiveScene()->Name() == "Sandbox-Base";
        };
        for (int i = 0; i < 30 && !inSandbox(); ++i) RunFrames(1);
        ASSERT_TRUE(inSandbox()) << "the sandbox scene opens";
        RunFrames(1);
    }
    /// The container of the loaded scene's scope (not the project's).
    static std::shared_ptr<Engine::Di::Container> Sandbox() {
        for (auto* scope : Engine::SceneManager::FindObjectsOfType<Installer::InstallerScope>())
            if (!scope->IsProjectRoot()) return scope->GetContainer();
        return nullptr;
    }
};
