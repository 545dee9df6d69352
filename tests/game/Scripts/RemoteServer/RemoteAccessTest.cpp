// The remote access check: the encoding rules, the exact request paths, what the answers mean, the
// game-time race, transport failures, and that no secret reaches the log.
#include "RemoteAccessFixture.h"

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

namespace {

using RemoteServer::RemoteAccess;

TEST(RemoteAccessEncoding, Md5TextEscapingAndHashedValues) {
    // Reference values from an independent MD5/Base64 implementation.
    EXPECT_EQ(RemoteAccess::Md5Text(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
    EXPECT_EQ(RemoteAccess::Md5Text("0123456789abcdef0123456789ab0055"), "tFs+SXnQLKmSZTXjy/lnWg==");
    // A character outside ASCII counts as "?".
    EXPECT_EQ(RemoteAccess::Md5Text("a\xC3\xA9"
                                    "b"),
              RemoteAccess::Md5Text("a?b"));
    EXPECT_EQ(RemoteAccess::Md5Text("\xE2\x82\xAC"), RemoteAccess::Md5Text("?"));

    struct Case {
        const char* Text;
        const char* Packed;
    };
    const Case packs[] = {
        {"tFs+SXnQLKmSZTXjy/lnWg==", "tFs%2BSXnQLKmSZTXjy%2FlnWg=="}, {"+/", "%2B%2F"}, {"abc==", "abc=="}, {"", ""}};
    for (const Case& c : packs) EXPECT_EQ(RemoteAccess::PackBase64(c.Text), c.Packed) << c.Text;

    // The number is appended before hashing, so the hashed value is always 24 characters before escaping.
    EXPECT_EQ(RemoteAccess::GetHashedUid("a?b", 1234567890123456789), "Zre6Ru6PHnOMshsVtnTcAw==");
    EXPECT_EQ(RemoteAccess::GetHashedUid("tFs+SXnQLKmSZTXjy/lnWg==", 1234567890123456789),
              "%2B9Obhu13JB2%2FLrMbcgJ0YA==");
    EXPECT_EQ(RemoteAccess::CreatePackedMD5("0123456789abcdef0123456789ab0055"), "tFs%2BSXnQLKmSZTXjy%2FlnWg==");
}

class RemoteAccessTest : public RemoteAccessFixture {};

TEST_F(RemoteAccessTest, CheckAndRegistrationSendExactlyTheEscapedPaths) {
    Build();
    server.Serve(LocalHttpServer::Answer(200, WORD));
    auto check = access->CheckRemoteAccess();
    PumpUntilDone(check);
    auto reg = access->RegisterRemoteAccess("tester-code");
    PumpUntilDone(reg);
    EXPECT_TRUE(check.Result());
    EXPECT_TRUE(reg.Result());
    const std::vector<std::string> expected = {
        "/api/v1/auth/%2B9Obhu13JB2%2FLrMbcgJ0YA==",
        // Four parts: the registration path, the hashed code, "/", the escaped (not re-hashed) device hash.
        "/api/v1/reg/jtnWkQQIyMPXFSbShz7OHw==/tFs%2BSXnQLKmSZTXjy%2FlnWg=="};
    EXPECT_EQ(server.Targets(), expected);
}

TEST_F(RemoteAccessTest, OnlyTheExactWordApprovesWhateverTheStatus) {
    struct Case {
        const char* Name;
        LocalHttpServer::Reply Reply;
        bool Approved;
    };
    const Case cases[] = {
        {"the word", LocalHttpServer::Answer(200, WORD), true},
        {"the word on an error status", LocalHttpServer::Answer(500, WORD), true},
        {"another word", LocalHttpServer::Answer(200, "denied"), false},
        {"the word with a line break", LocalHttpServer::Answer(200, std::string(WORD) + "\n"), false},
        {"the word in capitals", LocalHttpServer::Answer(200, "GRANTED"), false},
        {"an empty body", LocalHttpServer::Answer(200, ""), false},
        {"a huge body starting with the word", LocalHttpServer::Answer(200, WORD + std::string(1 << 20, 'x')), false},
        {"a redirect to an approving page", LocalHttpServer::Redirect(302, "", server.Url() + "ok"), false},
    };
    Build();
    std::size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server.Serve(c.Reply);
        auto check = access->CheckRemoteAccess();
        PumpUntilDone(check);
        ASSERT_TRUE(check.IsCompletedSuccessfully()) << "a wrong or long body is false, not an error";
        EXPECT_EQ(check.Result(), c.Approved);
        EXPECT_EQ(server.Targets().size(), ++requests) << "one request per check; a redirect is not followed";
    }
    EXPECT_FALSE(testLog.Contains("TimeOut"));
}

TEST_F(RemoteAccessTest, AnAnswerLaterThanOneSecondOfGameTimeIsTimeOutAndItsLateArrivalChangesNothing) {
    Build();
    server.Serve(LocalHttpServer::Held(200, WORD));
    auto check = access->CheckRemoteAccess();
    ASSERT_TRUE(server.WaitForRequests(1));
    // Paused, the wait stands still however many frames pass.
    Engine::Time::SetTimeScale(0);
    for (int i = 0; i < 180; ++i) Engine::FrameLoop::RunFrame(1.0f / 60);
    EXPECT_FALSE(check.IsCompleted());
    Engine::Time::SetTimeScale(1);
    for (int i = 0; i < 30; ++i) Engine::FrameLoop::RunFrame(1.0f / 60);
    EXPECT_FALSE(check.IsCompleted()) << "half a second of game time is not yet a time-out";
    // 1.5 s of game time in all: the held answer has not come.
    for (int i = 0; i < 60 && !check.IsCompleted(); ++i) Engine::FrameLoop::RunFrame(1.0f / 60);
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_FALSE(check.Result());
    EXPECT_TRUE(testLog.Contains("TimeOut", Engine::LogLevel::Info));

    server.Release();
    server.Serve(LocalHttpServer::Answer(200, WORD));
    // The requester is free for the next check, and the late answer was dropped.
    auto next = access->CheckRemoteAccess();
    PumpUntilDone(next);
    EXPECT_TRUE(next.Result());
    int timeOuts = 0;
    for (const auto& entry : testLog.Entries()) timeOuts += entry.Text == "TimeOut";
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(RemoteAccessTest, NoServerFailsTheTaskWithTheTransportError) {
    settings->Set("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", WORD, NUMBER);
    Build();
    auto check = access->CheckRemoteAccess();
    PumpUntilDone(check);
    ASSERT_TRUE(check.IsFaulted());
    EXPECT_THROW((void)check.Result(), Engine::Net::HttpError);
    EXPECT_FALSE(testLog.Contains("TimeOut"));
}

TEST_F(RemoteAccessTest, UnusableSettingsTurnTheCheckOffWithoutTraffic) {
    settings->Set("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/", WORD, NUMBER);
    Build();
    EXPECT_TRUE(testLog.Contains("_serverAddress", Engine::LogLevel::Error));
    auto check = access->CheckRemoteAccess();
    PumpUntilDone(check);
    ASSERT_TRUE(check.IsCompletedSuccessfully());
    EXPECT_FALSE(check.Result());
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(RemoteAccessTest, NoSecretReachesTheLog) {
    Build();
    const std::string code = "tester-code";
    server.Serve(LocalHttpServer::Answer(200, WORD));
    auto approved = access->RegisterRemoteAccess(code);
    PumpUntilDone(approved);
    server.Serve(LocalHttpServer::Answer(200, "denied"));
    auto refused = access->CheckRemoteAccess();
    PumpUntilDone(refused);
    server.Serve(LocalHttpServer::Held(200, WORD));
    auto late = access->CheckRemoteAccess();
    for (int i = 0; i < 90 && !late.IsCompleted(); ++i) Engine::FrameLoop::RunFrame(1.0f / 60);
    server.Release();
    settings->Set("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", WORD, NUMBER);
    Build();
    auto failed = access->CheckRemoteAccess();
    PumpUntilDone(failed);
    settings->Set(std::string("gopher://") + WORD + "/", WORD, NUMBER);
    Build();

    ASSERT_TRUE(testLog.Contains("TimeOut"));
    const std::string secrets[] = {WORD,
                                   std::to_string(NUMBER),
                                   "127.0.0.1",
                                   std::to_string(server.Port()),
                                   DEVICE_ID,
                                   code,
                                   "tFs+SXnQLKmSZTXjy/lnWg==",
                                   "tFs%2BSXnQLKmSZTXjy%2FlnWg==",
                                   "%2B9Obhu13JB2%2FLrMbcgJ0YA==",
                                   "jtnWkQQIyMPXFSbShz7OHw==",
                                   "api/v1"};
    for (const auto& entry : testLog.Entries())
        for (const std::string& secret : secrets)
            EXPECT_EQ(entry.Text.find(secret), std::string::npos) << "\"" << secret << "\" in: " << entry.Text;
}

TEST(RemoteServerSettingsAddress, OnlyPlainHttpOrHttpsBaseAddressesAreAccepted) {
    struct Case {
        const char* Address;
        bool Accepted;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", true},
        {"https://example.invalid/", true},
        {"http://host/base/", true},
        {"http://127.0.0.1:8080", false},
        {"ftp://127.0.0.1/", false},
        {"file:///tmp/", false},
        {"http://user:pw@host/", false},
        {"http://host/?q=1/", false},
        {"http://host/#frag/", false},
        {"http://:8080/", false},
        {"http://host:port/", false},
        {"http://host/a b/", false},
        {"", false},
        {"HTTP://host/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::RemoteServerSettings::AddressProblem(c.Address).empty(), c.Accepted) << c.Address;
}

} // namespace
