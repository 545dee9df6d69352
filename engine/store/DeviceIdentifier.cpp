/*
 * Resolves the identifier in two layers: a value cached in the current engine context, then a
 * one-line text file. Get() asks ReadOrMake for it the first time; that function accepts a line
 * passing IsValid, and otherwise makes an identifier and tries to store it. File errors go to the
 * log, and the caller still receives an identifier.
 */
#include "engine/store/DeviceIdentifier.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace Engine::Store {

namespace {

struct DeviceIdState {
    std::string Value;
};

// Upper-case digits fail, since MakeNew writes lower case.
bool IsValid(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Four 32-bit draws give eight digits each, 32 in all; the zero padding matters, as 255 must
// become 000000ff to keep the length IsValid demands.
std::string MakeNew() {
    std::random_device device;
    std::ostringstream text;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        text << part;
    }
    return text.str();
}

std::string ReadOrMake(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) {
        std::ifstream in(path);
        std::string id;
        std::getline(in, id);
        if (IsValid(id)) return id;
        Log::Error("Device identifier: '" + path.string() + "' holds no valid identifier; it is kept as '" +
                   path.string() + ".corrupt' and a new one is made");
        fs::rename(path, fs::path(path.string() + ".corrupt"), error);
    }
    std::string id = MakeNew();
    fs::create_directories(path.parent_path(), error);
    // Written beside the final name and renamed over it, so a crash leaves no half-written identifier.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Flushed first so that the test below sees write errors before the rename.
        out.flush();
        if (!out) {
            Log::Error("Device identifier: could not write '" + path.string() + "'; a new one holds for this session");
            return id;
        }
    }
    fs::rename(temp, path, error);
    if (error)
        Log::Error("Device identifier: could not write '" + path.string() + "'; a new one holds for this session");
    return id;
}

} // namespace

std::string DeviceIdentifier::FilePath() {
    return (fs::path(KeyValueStore::DefaultPath()).parent_path() / FILE_NAME).string();
}

std::string DeviceIdentifier::Get() {
    auto& state = EngineContext::Current().Get<DeviceIdState>();
    // Empty means not resolved yet; ReadOrMake returns 32 characters on each path, so the file is
    // consulted once per context.
    if (state.Value.empty()) state.Value = ReadOrMake(FilePath());
    return state.Value;
}

} // namespace Engine::Store
