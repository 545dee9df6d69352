// The HTTP client against a server in this process on the loopback interface: bodies, the body cap,
// redirects left unfollowed, refused connections, refused schemes, cancellation and the digest.
#include "engine/async/MainThread.h"
#include "engine/net/Digest.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "engine/async/ManualFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace Engine;
using Net::HttpClient;
using Net::HttpResponse;

// Replies complete their tasks through the main thread's queue, so a test that merely waited would
// not see one finish; frames have to run. gtest builds a new fixture, and with it a new server,
// for each test, so Targets() starts without requests from other tests.
class HttpClientTest : public TestFrames::FrameLoopTest {
protected:
    // Runs zero-length frames (no game time passes) until `task` completes, bounded in real time.
    template <class T>
    void PumpUntilDone(const Async::Task<T>& task) {
        // 2000 rounds with a 5 ms sleep give up after roughly 10 s at the earliest. The check
        // inside the loop skips the sleep when the frame just run completed the task.
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) {
            TestFrames::RunFrame(0.0f, 0);
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion leaves only this helper, not the calling test, so callers check the
        // task's state again before reading Result().
        ASSERT_TRUE(task.IsCompleted()) << "the request did not complete";
    }

    LocalHttpServer server;
};

TEST_F(HttpClientTest, BodiesUpToTheCapArriveWholeOnTheMainThreadAndLongerOnesAreCut) {
    struct Case {
        std::string Body;
        bool Truncated;
    };
    // 64 bytes equal the cap and must not count as cut; 65 is the first length that does.
    const Case cases[] = {{"", false},
                          {"hello", false},
                          {std::string(64, 'a'), false},
                          {std::string(65, 'b'), true},
                          {std::string(1 << 20, 'c'), true}};
    Net::HttpLimits limits;
    limits.MaxBodyBytes = 64;
    HttpClient client(limits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body.size());
        server.Serve(LocalHttpServer::Answer(404, c.Body));
        auto task = client.Get(server.Url() + "x");
        // No frame has run since Get, so this holds even if the server has already answered.
        EXPECT_FALSE(task.IsCompleted()) << "completion waits for the main thread's queue";
        PumpUntilDone(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        const HttpResponse& response = task.Result();
        // An error status is still an answered request: it arrives as a result, not as a faulted
        // task.
        EXPECT_EQ(response.Status, 404);
        EXPECT_EQ(response.Truncated, c.Truncated);
        EXPECT_EQ(response.Body, c.Body.substr(0, 64));
    }
}

TEST_F(HttpClientTest, RedirectIsNotFollowed) {
    server.Serve(LocalHttpServer::Redirect(302, "moved", server.Url() + "elsewhere"));
    HttpClient client;
    auto task = client.Get(server.Url() + "start");
    PumpUntilDone(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result().Status, 302);
    EXPECT_EQ(task.Result().Body, "moved");
    // The redirect points back at this server, so following it would add "/elsewhere" as a second
    // target.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/start"});
}

TEST_F(HttpClientTest, RefusedConnectionFailsTheTaskWithoutNamingTheAddress) {
    HttpClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/secret-path";
    auto task = client.Get(url);
    PumpUntilDone(task);
    ASSERT_TRUE(task.IsFaulted());
    // Result() throws the error of a faulted task. Only HttpError is caught, so another exception
    // type would escape and fail the test.
    try {
        (void)task.Result();
        FAIL() << "a refused connection must fail";
    } catch (const Net::HttpError& e) {
        EXPECT_EQ(std::string(e.what()).find("secret-path"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("127.0.0.1"), std::string::npos);
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreSent) {
    HttpClient client;
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "http://",
                                  "http:///path", "127.0.0.1:80/", ""}) {
        SCOPED_TRACE(url);
        auto task = client.Get(url);
        // No frame is run first: the task must already be faulted when Get returns.
        EXPECT_TRUE(task.IsFaulted()) << "refused at once, without traffic";
    }
    EXPECT_TRUE(server.Targets().empty());
    EXPECT_TRUE(Net::IsHttpUrl("HTTPS://host/"));
    EXPECT_TRUE(Net::IsHttpUrl(server.Url()));
}

TEST_F(HttpClientTest, CancelingEndsTheTaskAtOnceAndAbortsAHeldTransfer) {
    server.Serve(LocalHttpServer::Held(200, "late"));
    HttpClient client;
    CancellationSource cancel;
    auto task = client.Get(server.Url() + "held", cancel.Token());
    // Waiting until the server has the request makes the cancellation hit a running transfer
    // rather than one not yet sent.
    ASSERT_TRUE(server.WaitForRequests(1));
    cancel.Cancel();
    // Unlike a reply, cancellation shows in the task's status without a frame in between.
    EXPECT_EQ(task.Status(), Async::TaskStatus::Canceled);
    // The worker is free again: the next request is answered while the first reply is still held.
    server.Release();
    server.Serve(LocalHttpServer::Answer(200, "next"));
    auto next = client.Get(server.Url() + "next");
    PumpUntilDone(next);
    ASSERT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(next.Result().Body, "next");
}

TEST_F(HttpClientTest, RequestsBeyondThePendingCapFailAtOnce) {
    server.Serve(LocalHttpServer::Held(200, "ok"));
    Net::HttpLimits limits;
    // The held replies keep the first two requests unfinished, so the third finds both places
    // taken.
    limits.MaxPending = 2;
    HttpClient client(limits);
    auto first = client.Get(server.Url() + "1");
    auto second = client.Get(server.Url() + "2");
    auto third = client.Get(server.Url() + "3");
    EXPECT_TRUE(third.IsFaulted());
    EXPECT_FALSE(first.IsCompleted());
    server.Release();
    PumpUntilDone(first);
    PumpUntilDone(second);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsItsRequests) {
    server.Serve(LocalHttpServer::Held(200, "never"));
    // Declared outside the block so that the tasks outlive the client, whose destructor runs at
    // the closing brace.
    Async::Task<HttpResponse> running, waiting;
    {
        HttpClient client;
        running = client.Get(server.Url() + "a");
        waiting = client.Get(server.Url() + "b");
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    PumpUntilDone(running);
    EXPECT_EQ(running.Status(), Async::TaskStatus::Canceled);
    EXPECT_EQ(waiting.Status(), Async::TaskStatus::Canceled);
}

TEST(Md5Base64, KnownDigests) {
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // Reference values of RFC 1321's test suite, in padded Base64.
    const Case cases[] = {{"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
                          {"a", "DMF1ucDxtqgxw5niaXcmYQ=="},
                          {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
                          {"message digest", "+WtpfXy3k41SWi8xqvFh0A=="}};
    for (const Case& c : cases) EXPECT_EQ(Net::Md5Base64(c.Input), c.Expected) << c.Input;
}

} // namespace
