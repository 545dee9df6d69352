#pragma once
// The exception boundary shared by continuations, waits and reactive handlers: a failure is logged
// at the exception level and never propagates to the code that delivered the call.
#include <exception>

namespace Engine::Async {

/// Logs a caught exception of any type, naming the place that caught it.
void LogException(const std::exception_ptr& error, const char* where) noexcept;

/// Runs `action`; a throw is logged with `where` and swallowed. Returns whether it ran to the end.
template <class F>
bool Guard(F&& action, const char* where) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        LogException(std::current_exception(), where);
        return false;
    }
}

/// Whether `error` holds an OperationCanceledException.
bool IsCancellation(const std::exception_ptr& error) noexcept;

} // namespace Engine::Async
