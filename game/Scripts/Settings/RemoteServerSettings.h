#pragma once
// The remote access server's settings: its base address, the approval word, the fixed number mixed into
// every hashed value, and the transport's real-time caps. Shared with the server, so they live in content
// only; nothing writes them to the log.
#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class ILoadContext;
}

namespace Settings {

class IRemoteServerSettings {
public:
    virtual ~IRemoteServerSettings() = default;
    /// http or https address with host (and port) that ends with "/".
    virtual const std::string& ServerAddress() const = 0;
    /// The body of an approving answer.
    virtual const std::string& ApprovalWord() const = 0;
    /// Appended in decimal to every value before it is hashed.
    virtual std::int64_t HashNumber() const = 0;
    virtual long ConnectTimeoutMs() const = 0;
    virtual long TotalTimeoutMs() const = 0;
    /// Longest body read; a longer one is refused.
    virtual long MaxBodyBytes() const = 0;
    /// Empty when every setting is usable, else what is wrong (it names the field, never the value).
    virtual std::string Problem() const = 0;
};

class RemoteServerSettings final : public Engine::Asset, public Engine::Di::Implements<IRemoteServerSettings> {
public:
    const std::string& ServerAddress() const override { return _serverAddress; }
    const std::string& ApprovalWord() const override { return _approvalWord; }
    std::int64_t HashNumber() const override { return _hashNumber; }
    long ConnectTimeoutMs() const override { return _connectTimeoutMs; }
    long TotalTimeoutMs() const override { return _totalTimeoutMs; }
    long MaxBodyBytes() const override { return _maxBodyBytes; }
    std::string Problem() const override;

    /// Empty for a base address of the accepted form: scheme http or https, a host, an optional numeric
    /// port, a path ending with "/", and no user info, query or fragment; else what is wrong with it.
    static std::string AddressProblem(std::string_view address);

    static void Reflect(Engine::TypeBuilder<RemoteServerSettings>& b);
    static void Check(const RemoteServerSettings& settings, Engine::ILoadContext& ctx);

    void Set(std::string serverAddress, std::string approvalWord, std::int64_t hashNumber) {
        _serverAddress = std::move(serverAddress);
        _approvalWord = std::move(approvalWord);
        _hashNumber = hashNumber;
    }
    void SetLimits(long connectTimeoutMs, long totalTimeoutMs, long maxBodyBytes) {
        _connectTimeoutMs = connectTimeoutMs;
        _totalTimeoutMs = totalTimeoutMs;
        _maxBodyBytes = maxBodyBytes;
    }

private:
    std::string _serverAddress;
    std::string _approvalWord;
    std::int64_t _hashNumber = 0;
    long _connectTimeoutMs = 3000;
    long _totalTimeoutMs = 5000;
    long _maxBodyBytes = 1024;
};

} // namespace Settings
