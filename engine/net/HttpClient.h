#pragma once
// A small HTTP GET client for the game's outside services. Requests run one at a time on the client's own
// worker thread (libcurl stays behind this header) and complete on the main thread.
//
// Safety rules every request keeps: only http and https, no redirect followed, certificates and host names
// verified for https (there is no switch to turn this off), real-time caps on connecting and on the whole
// transfer, and a cap on the body: reading stops there and the response says it was cut. A canceled request
// completes its task as canceled at once and the transfer is aborted at curl's next progress call.
// Transport failures fail the task with HttpError, whose text names the failure's kind, never the address.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Net {

struct HttpLimits {
    /// Real-time cap on connecting, in milliseconds.
    long ConnectTimeoutMs = 3000;
    /// Real-time cap on the whole request, in milliseconds.
    long TotalTimeoutMs = 5000;
    /// Bytes of body kept; a longer body is cut here and marked Truncated.
    std::size_t MaxBodyBytes = 1024;
    /// Requests waiting or running at once; a request beyond this fails at once.
    std::size_t MaxPending = 4;
};

struct HttpResponse {
    long Status = 0;
    /// The body, at most HttpLimits::MaxBodyBytes long.
    std::string Body;
    /// The server sent more than MaxBodyBytes; Body holds only the start.
    bool Truncated = false;
};

class HttpError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whether `url` is an absolute http or https address with a host (the only kind Get accepts).
bool IsHttpUrl(std::string_view url);

class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    /// Aborts every waiting and running request and joins the worker; their tasks are canceled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends a GET to `url`; the task completes on the main thread (at a drain of its queue).
    /// An address that is not http or https fails the task with HttpError without any traffic.
    Async::Task<HttpResponse> Get(const std::string& url, CancellationToken token = {});

    const HttpLimits& Limits() const { return _limits; }

private:
    struct Worker;
    HttpLimits _limits;
    std::shared_ptr<Worker> _worker;
};

} // namespace Engine::Net
