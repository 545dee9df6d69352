#pragma once
// The desktop analytics SDK: each event becomes one JSON line appended to a file, for example
//   {"t":12.5,"kind":"design","event":"TicketUsage:Pistol"}
//   {"t":30.0,"kind":"progression","status":"Start","progression01":"Level1"}
// where "t" is the run's real time in seconds (Time::UnscaledTime).
//
// Events sent before Initialize are kept in memory and written, in order, when it runs. The file and its
// folders are made on the first write, so a run that sends nothing leaves nothing behind. Each line is
// flushed as it is written. Nothing here throws: a file that cannot be opened or written is logged once
// (and again after it recovers and fails anew) and the event is dropped.
#include "engine/services/AnalyticsSdk.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Services {

class JsonlAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// `path`: the file to append to.
    explicit JsonlAnalyticsSdk(std::string path);
    ~JsonlAnalyticsSdk() override;
    JsonlAnalyticsSdk(const JsonlAnalyticsSdk&) = delete;
    JsonlAnalyticsSdk& operator=(const JsonlAnalyticsSdk&) = delete;

    /// `fileName` in the user's data directory, the folder of the persistent store.
    static std::string PathInDataDirectory(const std::string& fileName = FILE_NAME);

    void Initialize() override;
    /// The desktop never asks: false.
    bool NeedsTrackingAuthorization() const override { return false; }
    /// Answers Authorized at once.
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer) override;
    void DesignEvent(const std::string& eventId) override;
    void ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01) override;
    void ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                          const std::string& progression02) override;

    const std::string& Path() const { return _path; }
    bool IsInitialized() const { return _initialized; }

private:
    /// Queues the line before Initialize, writes it after.
    void Emit(std::string line);
    bool EnsureOpen();
    void WriteLine(const std::string& line);
    void ReportFailure(const std::string& what);

    std::string _path;
    bool _initialized = false;
    std::vector<std::string> _pending;
    std::FILE* _file = nullptr;
    /// Whether the last failure was already logged (cleared by the next good write).
    bool _failureLogged = false;
};

} // namespace Engine::Services
