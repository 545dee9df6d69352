#pragma once
// An HTTP server inside the test process, bound to 127.0.0.1 on a free port: it answers every request with
// the scripted reply and records each request target verbatim (still escaped), so tests can assert the
// exact paths a client sends. A reply can be held until the test releases it, so time-outs are tested by
// stepping the game clock rather than racing the wall clock.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class LocalHttpServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        /// Sent as the Location header when not empty (a redirect).
        std::string Location;
        /// The reply waits until Release().
        bool Hold = false;
    };
    static Reply Answer(int status, std::string body) { return {status, std::move(body), {}, false}; }
    /// An answer held until Release().
    static Reply Held(int status, std::string body) { return {status, std::move(body), {}, true}; }
    static Reply Redirect(int status, std::string body, std::string location) {
        return {status, std::move(body), std::move(location), false};
    }

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>/".
    std::string Url() const;
    int Port() const { return _port; }
    /// The reply to every following request.
    void Serve(Reply reply);
    /// Lets held replies go.
    void Release();
    /// Every request target received so far, in order.
    std::vector<std::string> Targets() const;
    /// Waits (bounded by `limit` of real time) until `count` requests have arrived; false when they did not.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    /// A loopback port that was bound and closed again: connecting to it is refused.
    static int ClosedPort();

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Reply _reply;
    bool _released = false;
    std::vector<std::string> _targets;
};
