/*
 * Turns analytics events into JSON lines and appends them to a file. An event method builds a
 * record and passes its text to Emit, which queues it until Initialize has run and from then on
 * hands it to WriteLine. WriteLine opens the file on demand and closes it after a failed write, so
 * the next event tries to open it again.
 */
#include "engine/services/JsonlAnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine::Services {
namespace {

const char* StatusName(AnalyticsProgressionStatus status) {
    switch (status) {
    case AnalyticsProgressionStatus::Start: return "Start";
    case AnalyticsProgressionStatus::Complete: return "Complete";
    case AnalyticsProgressionStatus::Fail: return "Fail";
    case AnalyticsProgressionStatus::Undefined: break;
    }
    return "Undefined";
}

/// One line of JSON; text that is not valid UTF-8 is written with replacement characters instead of failing.
std::string ToLine(const nlohmann::ordered_json& record) {
    // The indent of -1 puts the record on one line, and dump escapes line breaks inside strings,
    // so one event cannot spread over two lines.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json Record(const char* kind) {
    nlohmann::ordered_json record;
    // Taken when the event is sent, so a queued line keeps its own time and not that of
    // Initialize.
    record["t"] = Time::UnscaledTime();
    record["kind"] = kind;
    return record;
}

} // namespace

JsonlAnalyticsSdk::JsonlAnalyticsSdk(std::string path) : _path(std::move(path)) {}

JsonlAnalyticsSdk::~JsonlAnalyticsSdk() {
    if (_file) std::fclose(_file);
}

std::string JsonlAnalyticsSdk::PathInDataDirectory(const std::string& fileName) {
    // An absolute fileName replaces the folder instead of being added to it.
    return (std::filesystem::path(Store::KeyValueStore::DefaultPath()).parent_path() / fileName).string();
}

void JsonlAnalyticsSdk::Initialize() {
    if (_initialized) return;
    _initialized = true;
    std::vector<std::string> pending;
    pending.swap(_pending);
    for (const auto& line : pending) WriteLine(line);
}

void JsonlAnalyticsSdk::RequestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer) {
    // The answer comes before this method returns, so the caller must be ready for it when making
    // the call.
    if (onAnswer) onAnswer(TrackingAuthorizationStatus::Authorized);
}

void JsonlAnalyticsSdk::DesignEvent(const std::string& eventId) {
    auto record = Record("design");
    record["event"] = eventId;
    Emit(ToLine(record));
}

void JsonlAnalyticsSdk::ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01) {
    auto record = Record("progression");
    record["status"] = StatusName(status);
    record["progression01"] = progression01;
    Emit(ToLine(record));
}

void JsonlAnalyticsSdk::ProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                                         const std::string& progression02) {
    auto record = Record("progression");
    record["status"] = StatusName(status);
    record["progression01"] = progression01;
    record["progression02"] = progression02;
    Emit(ToLine(record));
}

void JsonlAnalyticsSdk::Emit(std::string line) {
    if (!_initialized) _pending.push_back(std::move(line));
    else WriteLine(line);
}

bool JsonlAnalyticsSdk::EnsureOpen() {
    if (_file) return true;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = fs::path(_path).parent_path();
    // The error is not examined, since a folder that could not be made shows up as a failed fopen
    // below.
    if (!folder.empty()) fs::create_directories(folder, error);
    // Append mode keeps the events of earlier runs; the e flag, known to glibc, keeps child
    // programs from inheriting the file.
    _file = std::fopen(_path.c_str(), "ae");
    if (!_file) ReportFailure(std::string("cannot open: ") + std::strerror(errno));
    return _file != nullptr;
}

void JsonlAnalyticsSdk::WriteLine(const std::string& line) {
    if (!EnsureOpen()) return;
    // The flush is part of the test because a buffered write can fail only when it reaches the
    // disk.
    bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() && std::fputc('\n', _file) != EOF &&
                   std::fflush(_file) == 0;
    if (written) {
        _failureLogged = false;
        return;
    }
    ReportFailure(std::string("cannot write: ") + std::strerror(errno));
    // Reopen on the next event: the file may have been replaced or the disk freed.
    std::fclose(_file);
    _file = nullptr;
}

void JsonlAnalyticsSdk::ReportFailure(const std::string& what) {
    // For the sequence fail, fail, good write, fail, the first and the last failure are logged.
    if (_failureLogged) return;
    _failureLogged = true;
    Log::Error("Analytics file " + _path + ": " + what + "; events are dropped");
}

} // namespace Engine::Services
