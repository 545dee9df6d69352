#pragma once
// Whether this device may open the cheat panel, asked of the remote access server, and the registration of
// an access code typed by a tester. Every value in a request path is hashed and escaped:
// - MD5 text of v: the MD5 digest of v's ASCII bytes (a character outside ASCII counts as "?") in padded Base64;
// - PackBase64: "/" becomes "%2F", then "+" becomes "%2B" ("=" stays), so a path holds only [A-Za-z0-9%=];
// - GetHashedUid(v): PackBase64 of the MD5 text of v followed by the settings' fixed number in decimal.
// The typed code never travels unhashed and is not kept.
#include "Scripts/RemoteServer/RemoteServerRequester.h"
#include "Scripts/Settings/RemoteServerSettings.h"

#include "engine/async/Task.h"
#include "engine/di/Implements.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace RemoteServer {

class IRemoteAccess {
public:
    virtual ~IRemoteAccess() = default;
    /// Is this device approved?
    virtual Engine::Async::Task<bool> CheckRemoteAccess() = 0;
    /// Registers `key` for this device; true when the server approves.
    virtual Engine::Async::Task<bool> RegisterRemoteAccess(std::string key) = 0;
};

class RemoteAccess final : public Engine::Di::Implements<IRemoteAccess> {
public:
    static constexpr const char* AUTH_PATH = "api/v1/auth/";
    static constexpr const char* REG_PATH = "api/v1/reg/";

    /// The device hash is made here, once, from this game's own device identifier.
    RemoteAccess(std::shared_ptr<IRemoteServerRequster> requester,
                 std::shared_ptr<Settings::IRemoteServerSettings> settings);

    Engine::Async::Task<bool> CheckRemoteAccess() override;
    Engine::Async::Task<bool> RegisterRemoteAccess(std::string key) override;

    /// The MD5 text of `value` (24 characters).
    static std::string Md5Text(std::string_view value);
    static std::string PackBase64(std::string text);
    /// PackBase64(Md5Text(value + decimal(number))).
    static std::string GetHashedUid(std::string_view value, std::int64_t number);
    /// PackBase64(Md5Text(value)).
    static std::string CreatePackedMD5(std::string_view value);

private:
    std::shared_ptr<IRemoteServerRequster> _requester;
    std::shared_ptr<Settings::IRemoteServerSettings> _settings;
    std::string _uid;
};

} // namespace RemoteServer
