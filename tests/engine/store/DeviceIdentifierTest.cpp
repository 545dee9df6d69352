// This game's own device identifier: made once, kept in the user's data directory beside (not inside)
// the key-value store, and a damaged file replaced with the old one kept aside.
#include "engine/store/DeviceIdentifier.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

using Engine::Store::DeviceIdentifier;
using Engine::Store::KeyValueStore;
namespace fs = std::filesystem;

class DeviceIdentifierTest : public EngineTest {
protected:
    DeviceIdentifierTest() {
        dir = fs::temp_directory_path() / ("device-id-" + std::to_string(getpid()));
        fs::remove_all(dir);
        setenv(KeyValueStore::DATA_DIR_ENV, dir.c_str(), 1);
    }
    ~DeviceIdentifierTest() override {
        KeyValueStore::Close();
        unsetenv(KeyValueStore::DATA_DIR_ENV);
        fs::remove_all(dir);
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }
    /// The identifier as a fresh engine context (a new run) reads it.
    static std::string InNewRun() {
        std::optional<Engine::EngineContext> context;
        context.emplace();
        return DeviceIdentifier::Get();
    }
    fs::path dir;
};

TEST_F(DeviceIdentifierTest, MadeOnceKeptInTheDataDirectoryAndSurvivesClearingTheStore) {
    const std::string id = DeviceIdentifier::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DeviceIdentifier::FilePath(), (dir / "device-id").string());
    EXPECT_EQ(ReadFile(dir / "device-id"), id);
    KeyValueStore::SetInt("TICKET_KEY", 3);
    KeyValueStore::DeleteAll();
    EXPECT_EQ(InNewRun(), id);
}

TEST_F(DeviceIdentifierTest, ADamagedFileIsKeptAsideAndReplaced) {
    fs::create_directories(dir);
    std::ofstream(dir / "device-id") << "not an id\n";
    const std::string id = DeviceIdentifier::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadFile(dir / "device-id"), id);
    EXPECT_EQ(ReadFile(dir / "device-id.corrupt"), "not an id");
    EXPECT_TRUE(testLog.Contains((dir / "device-id").string(), Engine::LogLevel::Error));
}

} // namespace
