/*
 * Classifies a stored exception by rethrowing it and seeing which handler catches it, since an
 * exception_ptr does not expose its type.
 */
#include "engine/async/ExceptionBoundary.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <string>

namespace Engine::Async {

void LogException(const std::exception_ptr& error, const char* where) noexcept {
    if (!error) return;
    try {
        // Logging inside the inner handlers may throw too; without the outer try, noexcept would
        // terminate the program.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Exception(e, where ? where : "");
        } catch (...) {
            Log::Write(LogLevel::Exception, std::string(where ? where : "") + ": unknown exception");
        }
    } catch (...) {
        // Logging itself failed (out of memory); nothing more can be done here.
    }
}

bool IsCancellation(const std::exception_ptr& error) noexcept {
    // Rethrowing a null exception_ptr is undefined, so null counts as no cancellation.
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Engine::Async
