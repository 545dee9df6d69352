#pragma once
// The engine's debug log: leveled, thread-safe, and capturable by tests.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4 };

/// One written log line.
struct LogEntry {
    LogLevel Level;
    std::string Text;
    /// Name of the scene object the line is about, when the writer gave one.
    std::string Context;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string text, std::string context = {});
    static void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text, std::string context = {}) {
        Write(LogLevel::Error, std::move(text), std::move(context));
    }
    /// Logs an exception caught at a boundary (callback, handler, continuation).
    static void Exception(const std::exception& e, const std::string& where = {});

    /// Adds a sink that receives every line; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Lines below this level are not written to the console (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
};

/// Captures every log line while it lives; tests assert on the texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// Whether any captured line at `level` contains `text`.
    bool Contains(const std::string& text, LogLevel level) const;
    bool Contains(const std::string& text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    int _sinkId;
};

} // namespace Engine
