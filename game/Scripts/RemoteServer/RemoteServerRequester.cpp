#include "Scripts/RemoteServer/RemoteServerRequester.h"

#include "engine/async/Waits.h"
#include "engine/async/WhenAny.h"
#include "engine/core/Log.h"

namespace RemoteServer {

namespace {

Engine::Net::HttpLimits LimitsOf(const Settings::IRemoteServerSettings& settings) {
    Engine::Net::HttpLimits limits;
    limits.ConnectTimeoutMs = settings.ConnectTimeoutMs();
    limits.TotalTimeoutMs = settings.TotalTimeoutMs();
    limits.MaxBodyBytes = static_cast<std::size_t>(std::max(0L, settings.MaxBodyBytes()));
    // One check and one registration at a time are all the cheat panel asks; more are refused.
    limits.MaxPending = 2;
    return limits;
}

} // namespace

RemoteServerRequester::RemoteServerRequester(std::shared_ptr<Settings::IRemoteServerSettings> settings)
    : _settings(std::move(settings)), _httpClient(std::make_unique<Engine::Net::HttpClient>(LimitsOf(*_settings))) {
    UsableSettings();
}

bool RemoteServerRequester::UsableSettings() {
    std::string problem = _settings->Problem();
    if (!problem.empty() && problem != _loggedProblem)
        Engine::Log::Error("Remote access settings are unusable (" + problem + "); the access check is off");
    _loggedProblem = problem;
    return problem.empty();
}

Engine::Async::Task<Engine::Net::HttpResponse> RemoteServerRequester::GetAsync(const std::string& uri,
                                                                               Engine::CancellationToken token) {
    if (!_httpClient) return Engine::Async::Task<Engine::Net::HttpResponse>::FromCanceled();
    return _httpClient->Get(uri, token);
}

Engine::Async::Task<bool> RemoteServerRequester::RequestToServer(std::string endpoint) {
    // The settings are read at each request: the address and the word as they stand now.
    if (!UsableSettings() || !_httpClient) co_return false;
    // The loser of the race is canceled: a late answer aborts its transfer and is never read.
    Engine::CancellationSource request = Engine::CancellationSource::CreateLinked({_lifetime.Token()});
    Engine::CancellationSource timer = Engine::CancellationSource::CreateLinked({_lifetime.Token()});
    auto get = GetAsync(_settings->ServerAddress() + endpoint, request.Token());
    auto delay = Engine::Async::Delay(TIME_OUT_SECONDS, timer.Token());
    int winner = 0;
    try {
        winner = co_await Engine::Async::WhenAny(get, delay);
    } catch (...) {
        timer.Cancel();
        throw;
    }
    if (winner == 1) {
        request.Cancel();
        Engine::Log::Info("TimeOut");
        co_return false;
    }
    timer.Cancel();
    const Engine::Net::HttpResponse& response = get.Result();
    // Ordinal comparison, no trimming; the status code is not examined.
    co_return !response.Truncated && response.Body == _settings->ApprovalWord();
}

void RemoteServerRequester::Dispose() {
    _lifetime.Cancel();
    _httpClient.reset();
}

} // namespace RemoteServer
