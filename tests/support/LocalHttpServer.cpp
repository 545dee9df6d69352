/*
 * Runs an HTTP server on a thread of its own and answers from state shared with the test thread.
 * The handler records the target, copies the current reply and, if it is held, sleeps until
 * Release(). One mutex guards the reply, the release flag and the targets, and one condition
 * variable announces both arrivals and releases.
 */
#include "support/LocalHttpServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

LocalHttpServer::LocalHttpServer() : _server(std::make_unique<httplib::Server>()) {
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Reply reply;
        {
            std::unique_lock lock(_mutex);
            _targets.push_back(request.target);
            // Announced before a held reply blocks, so WaitForRequests() can see a request that is
            // still unanswered.
            _changed.notify_all();
            reply = _reply;
            // The wait gives up the mutex while it sleeps; otherwise Release() could never take it
            // to set the flag.
            if (reply.Hold) _changed.wait(lock, [&] { return _released; });
        }
        response.status = reply.Status;
        if (!reply.Location.empty()) response.set_header("Location", reply.Location);
        response.set_content(reply.Body, "text/plain");
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("LocalHttpServer: could not bind a loopback port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Requests queue on the bound socket already; waiting for the accept loop keeps stop() simple.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // Held handlers must wake first, or the join below would wait for them forever.
    Release();
    _server->stop();
    _thread.join();
}

std::string LocalHttpServer::Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void LocalHttpServer::Serve(Reply reply) {
    std::lock_guard lock(_mutex);
    _reply = std::move(reply);
    // Closes the gate again, so a held reply set after an earlier Release() still waits for its
    // own.
    _released = false;
}

void LocalHttpServer::Release() {
    std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
}

std::vector<std::string> LocalHttpServer::Targets() const {
    std::lock_guard lock(_mutex);
    return _targets;
}

bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, limit, [&] { return _targets.size() >= count; });
}

int LocalHttpServer::ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("LocalHttpServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("LocalHttpServer: could not bind a loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}
