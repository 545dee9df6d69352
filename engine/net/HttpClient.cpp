/*
 * Runs queued HTTP GETs on one worker thread and completes their tasks through the main thread's
 * queue. Get checks the address, the token and the pending count, then queues a job and wakes the
 * worker. The worker performs the job with libcurl and posts a closure that settles the task. Each
 * job shares an abort flag with its cancel callback and, while it runs, with the destructor;
 * curl's progress callback polls that flag.
 */
#include "engine/net/HttpClient.h"

#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine::Net {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The global setup has to come before the first easy handle, so the constructor calls this ahead
// of starting its thread; later clients skip it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string Body;
    std::size_t MaxBytes = 0;
    bool Truncated = false;
    const std::atomic<bool>* Abort = nullptr;
};

// Body never grows past MaxBytes, so the subtraction for room cannot wrap. With a cap of 1024,
// 1000 bytes held and 100 arriving, 24 are kept and 0 is returned, which makes curl stop with
// CURLE_WRITE_ERROR. A body of exactly 1024 bytes is not marked as cut.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = transfer.MaxBytes - transfer.Body.size();
    if (bytes > room) {
        // Enough has been read to know the body is too long: stop the transfer here.
        transfer.Body.append(data, room);
        transfer.Truncated = true;
        return 0;
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

// A nonzero return makes curl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->Abort->load() ? 1 : 0;
}

} // namespace

bool IsHttpUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "https://")) rest = 8;
    else return false;
    if (rest >= url.size()) return false;
    const char first = url[rest];
    return first != '/' && first != ':' && first != '?' && first != '#' && first != '@';
}

// Mutex guards Queue, RunningAbort, Pending and Stopping. Limits is written before the thread
// starts and only read afterwards, so it needs no lock.
struct HttpClient::Worker {
    struct Job {
        std::string Url;
        std::shared_ptr<std::atomic<bool>> Abort;
        Async::TaskCompletionSource<HttpResponse> Source;
        std::shared_ptr<CancellationRegistration> Registration;
    };

    HttpLimits Limits;
    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<Job> Queue;
    std::shared_ptr<std::atomic<bool>> RunningAbort;
    // Counts waiting and running jobs together. With a cap of 4, one running and three waiting
    // jobs make the next Get fail.
    std::size_t Pending = 0;
    bool Stopping = false;
    std::thread Thread;

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(Mutex);
                Wake.wait(lock, [&] { return Stopping || !Queue.empty(); });
                if (Stopping) return;
                job = std::move(Queue.front());
                Queue.pop_front();
                // Set under the same lock as the pop, so the destructor finds a job either in
                // Queue or through this flag.
                RunningAbort = job.Abort;
            }
            std::function<void()> finish = Perform(job);
            {
                std::lock_guard lock(Mutex);
                RunningAbort.reset();
                --Pending;
            }
            Async::MainThread::Post(std::move(finish));
        }
    }

    // Runs one transfer on the worker; returns the completion for the main thread.
    std::function<void()> Perform(Job& job) {
        Transfer transfer;
        transfer.MaxBytes = Limits.MaxBodyBytes;
        transfer.Abort = job.Abort.get();
        CURL* curl = curl_easy_init();
        // Stays in place when no handle could be made, which leads to the failure path below.
        CURLcode code = CURLE_FAILED_INIT;
        long status = 0;
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_URL, job.Url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
            // Keeps curl from using signals for timeouts, which do not suit a worker thread.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Limits.ConnectTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Limits.TotalTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
            // Curl calls the progress function only with this switched off; without it a cancel
            // could not stop a running transfer.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
            code = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_cleanup(curl);
        }
        auto source = std::move(job.Source);
        auto registration = std::move(job.Registration);
        // A write error caused by the body cap still counts as a response. So does an HTTP error
        // such as 404: it arrives as a result with that Status, not as an HttpError.
        if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.Truncated)) {
            HttpResponse response{status, std::move(transfer.Body), transfer.Truncated};
            return [source, registration, response = std::move(response)]() mutable {
                registration->Dispose();
                source.TrySetResult(std::move(response));
            };
        }
        // Tells a requested abort from a real transport failure, since curl reports both as
        // errors.
        const bool aborted = job.Abort->load();
        std::string what = std::string("HTTP request failed: ") + curl_easy_strerror(code);
        return [source, registration, aborted, what = std::move(what)]() mutable {
            registration->Dispose();
            if (aborted) source.TrySetCanceled();
            else source.TrySetException(std::make_exception_ptr(HttpError(what)));
        };
    }
};

HttpClient::HttpClient(HttpLimits limits) : _limits(limits), _worker(std::make_shared<Worker>()) {
    InitCurlOnce();
    _worker->Limits = _limits;
    // The raw pointer stays valid because the destructor joins the thread before _worker is
    // released.
    _worker->Thread = std::thread([worker = _worker.get()] { worker->Run(); });
}

HttpClient::~HttpClient() {
    std::deque<Worker::Job> dropped;
    {
        std::lock_guard lock(_worker->Mutex);
        _worker->Stopping = true;
        if (_worker->RunningAbort) _worker->RunningAbort->store(true);
        // Waiting jobs are taken out under the lock and canceled after the join. The running job
        // still posts its own completion, which holds no reference to the client.
        dropped.swap(_worker->Queue);
    }
    _worker->Wake.notify_all();
    // Blocks until curl next polls the abort flag and the worker leaves its loop.
    _worker->Thread.join();
    for (auto& job : dropped) {
        job.Registration->Dispose();
        job.Source.TrySetCanceled();
    }
}

Async::Task<HttpResponse> HttpClient::Get(const std::string& url, CancellationToken token) {
    Async::TaskCompletionSource<HttpResponse> source;
    // Refusals come back as a failed or canceled task, so callers handle them like any other
    // outcome.
    if (!IsHttpUrl(url)) {
        source.TrySetException(
            std::make_exception_ptr(HttpError("HTTP request refused: not an http or https address")));
        return source.GetTask();
    }
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled();
        return source.GetTask();
    }
    auto abort = std::make_shared<std::atomic<bool>>(false);
    auto registration = std::make_shared<CancellationRegistration>();
    {
        std::lock_guard lock(_worker->Mutex);
        // Checked and raised under one lock, so parallel calls cannot exceed the cap together.
        if (_worker->Pending >= _limits.MaxPending) {
            source.TrySetException(
                std::make_exception_ptr(HttpError("HTTP request refused: too many requests pending")));
            return source.GetTask();
        }
        ++_worker->Pending;
        _worker->Queue.push_back({url, abort, source, registration});
    }
    // Registered after queueing: a cancel runs on the main thread, sets the abort flag the worker polls
    // and cancels the task at once.
    *registration = token.Register([source, abort]() mutable {
        abort->store(true);
        source.TrySetCanceled();
    });
    _worker->Wake.notify_one();
    return source.GetTask();
}

} // namespace Engine::Net
