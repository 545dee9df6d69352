/*
 * Sends each log line to a console logger and to a set of registered sinks, all held in one
 * process-wide state behind a mutex. A write applies the console level to the console alone, then
 * copies the sinks and calls them after the lock is released. A capture object is one such sink:
 * it registers on construction, gathers entries under its own mutex and unregisters on
 * destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::logger& Console(LogState& s) {
    // Created on first use while the caller holds the state's mutex, because spdlog throws when a
    // logger name is registered twice.
    if (!s.console) {
        s.console = spdlog::stderr_color_mt("engine");
        s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // The logger itself lets everything through, since its default of info would drop debug
        // lines that consoleLevel admits.
        s.console->set_level(spdlog::level::trace);
    }
    return *s.console;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string text, std::string context) {
    LogEntry entry{level, std::move(text), std::move(context)};
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            // The text goes in as an argument, so braces in it are not parsed as a format string.
            if (entry.Context.empty()) Console(s).log(ToSpd(level), "{}", entry.Text);
            else Console(s).log(ToSpd(level), "{} [{}]", entry.Text, entry.Context);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Called without the lock, so a sink may itself log or add and remove sinks without deadlock.
    for (auto& sink : sinks) sink(entry);
}

void Log::Exception(const std::exception& e, const std::string& where) {
    Write(LogLevel::Exception, where.empty() ? std::string(e.what()) : where + ": " + e.what());
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

LogCapture::LogCapture() {
    // The callback keeps this object's address, so the destructor has to unregister it.
    _sinkId = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool LogCapture::Contains(const std::string& text, LogLevel level) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Level == level && e.Text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.Text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries) n += e.Level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Engine
