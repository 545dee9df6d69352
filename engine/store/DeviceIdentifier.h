#pragma once
// This game's own identifier of the device: 128 random bits written as 32 lowercase hex digits, made on
// first use and kept in the file "device-id" beside the key-value store's file (the user's data directory),
// outside the store itself, so clearing the store keeps it. It is not derived from the machine's id.
#include <string>

namespace Engine::Store {

class DeviceIdentifier {
public:
    static constexpr const char* FILE_NAME = "device-id";

    /// The identifier, read from (or made and written to) FilePath() once per engine context. A file that
    /// holds no valid identifier is logged, kept as "device-id.corrupt" and replaced by a new one; when no
    /// file can be written the error is logged and the new identifier holds for this session.
    static std::string Get();
    /// The file beside KeyValueStore::DefaultPath().
    static std::string FilePath();
};

} // namespace Engine::Store
