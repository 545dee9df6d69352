#pragma once
// The access check wired for real against a server in the test process: a data directory of the test's
// own holding a known device identifier, the test's own settings, and frames that pass no game time while
// a request is waited for, so only the frames a test steps on purpose count towards the time-out.
#include "Scripts/RemoteServer/RemoteAccess.h"
#include "Scripts/RemoteServer/RemoteServerRequester.h"
#include "Scripts/Settings/RemoteServerSettings.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/FrameLoop.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

class RemoteAccessFixture : public EngineTest {
protected:
    /// The device identifier written for the test; its MD5 text holds both "/" and "+".
    static constexpr const char* DEVICE_ID = "0123456789abcdef0123456789ab0055";
    static constexpr const char* WORD = "granted";
    static constexpr std::int64_t NUMBER = 1234567890123456789;

    RemoteAccessFixture() {
        _dataDir = std::filesystem::temp_directory_path() / ("remote-access-" + std::to_string(getpid()) + "-" +
                                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(_dataDir);
        setenv(Engine::Store::KeyValueStore::DATA_DIR_ENV, _dataDir.c_str(), 1);
        std::ofstream(_dataDir / "device-id") << DEVICE_ID << "\n";
        Engine::Async::Scheduler::Install();
        settings = std::make_shared<Settings::RemoteServerSettings>();
        settings->Set(server.Url(), WORD, NUMBER);
    }

    ~RemoteAccessFixture() override {
        access.reset();
        if (requester) requester->Dispose();
        requester.reset();
        Engine::Store::KeyValueStore::Close();
        unsetenv(Engine::Store::KeyValueStore::DATA_DIR_ENV);
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    /// Builds the requester and the access check from the settings as they are now.
    void Build() {
        requester = std::make_shared<RemoteServer::RemoteServerRequester>(settings);
        access = std::make_shared<RemoteServer::RemoteAccess>(requester, settings);
    }

    /// Zero-length frames (no game time) until `task` completes, bounded in real time.
    template <class T>
    void PumpUntilDone(const Engine::Async::Task<T>& task) {
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            Engine::FrameLoop::RunFrame(0.0f);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(task.IsCompleted()) << "the request did not complete";
    }

    /// Zero-length frames until `predicate` holds, bounded in real time.
    template <class F>
    bool PumpUntil(F predicate) {
        for (int i = 0; i < 2000 && !predicate(); ++i) {
            Engine::FrameLoop::RunFrame(0.0f);
            if (!predicate()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return predicate();
    }

    LocalHttpServer server;
    std::shared_ptr<Settings::RemoteServerSettings> settings;
    std::shared_ptr<RemoteServer::RemoteServerRequester> requester;
    std::shared_ptr<RemoteServer::RemoteAccess> access;

private:
    std::filesystem::path _dataDir;
};
