#pragma once
// Asks the remote access server one question per call: a GET of the server's base address followed by an
// endpoint, raced against one second of game time. The answer approves only when the body equals the
// approval word of the settings exactly.
#include "Scripts/Settings/RemoteServerSettings.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/net/HttpClient.h"

#include <memory>
#include <string>

namespace RemoteServer {

class IRemoteServerRequster {
public:
    virtual ~IRemoteServerRequster() = default;
    /// True when the server answers `endpoint` with the approval word within the time-out; false on a
    /// time-out ("TimeOut" is logged), another body or a body too long to read. A transport failure (no
    /// network, refused connection) fails the task with Engine::Net::HttpError.
    virtual Engine::Async::Task<bool> RequestToServer(std::string endpoint) = 0;
};

class RemoteServerRequester final : public Engine::Di::Implements<IRemoteServerRequster, Engine::Di::IDisposable> {
public:
    /// Seconds of game time a request may take (the wait stands still while the game is paused).
    static constexpr double TIME_OUT_SECONDS = 1.0;

    explicit RemoteServerRequester(std::shared_ptr<Settings::IRemoteServerSettings> settings);

    Engine::Async::Task<bool> RequestToServer(std::string endpoint) override;
    /// The response of a GET of `uri`; completes on the main thread.
    Engine::Async::Task<Engine::Net::HttpResponse> GetAsync(const std::string& uri, Engine::CancellationToken token);
    void Dispose() override;

private:
    /// Whether the settings are usable now; a newly found problem is logged (naming the field only).
    bool UsableSettings();

    std::shared_ptr<Settings::IRemoteServerSettings> _settings;
    // The settings problem last logged, so an unusable setting is logged once and not at every request.
    std::string _loggedProblem;
    std::unique_ptr<Engine::Net::HttpClient> _httpClient;
    Engine::CancellationSource _lifetime;
};

} // namespace RemoteServer
