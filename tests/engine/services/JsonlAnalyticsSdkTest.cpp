// The desktop analytics SDK: one JSON line per event in the data directory, events kept until the SDK
// starts, any text written safely, and a file that cannot be written logged without throwing.
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/services/JsonlAnalyticsSdk.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Engine::Services::AnalyticsProgressionStatus;
using Engine::Services::JsonlAnalyticsSdk;
namespace fs = std::filesystem;

namespace {

class JsonlAnalyticsSdkTest : public EngineTest {
protected:
    JsonlAnalyticsSdkTest() {
        // mkdtemp overwrites the X characters in place, so it needs a writable string, and the
        // pattern then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "analytics-sdk-XXXXXX").string();
        // EXPECT is used because ASSERT contains a return statement, which does not compile in a
        // constructor.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The "nested" folder is deliberately not created, so the SDK has to make the missing
        // parent folders itself.
        path = (dir / "nested" / JsonlAnalyticsSdk::FILE_NAME).string();
    }
    ~JsonlAnalyticsSdkTest() override { fs::remove_all(dir); }

    // Reads the file afresh on each call, often while the SDK is still alive, so an event must
    // reach the file before its call returns. A missing file gives an empty list.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> records;
        // A line that is not complete JSON makes parse throw, which fails the test, so each use of
        // Records also checks that the lines are well formed.
        for (const auto& line : Lines()) records.push_back(nlohmann::json::parse(line));
        return records;
    }

    fs::path dir;
    std::string path;
};

TEST_F(JsonlAnalyticsSdkTest, EachEventIsOneJsonLineStampedWithTheRunsRealTime) {
    JsonlAnalyticsSdk sdk(path);
    sdk.Initialize();
    sdk.DesignEvent("TicketUsage:Pistol");
    // Five frames of 0.1 s put 0.5 s between the first and second event, which is the difference
    // checked at the end.
    for (int i = 0; i < 5; ++i) Engine::FrameLoop::RunFrame(0.1f);
    sdk.ProgressionEvent(AnalyticsProgressionStatus::Start, "Level1");
    sdk.ProgressionEvent(AnalyticsProgressionStatus::Fail, "Level1", "Boss");

    auto records = Records();
    ASSERT_EQ(records.size(), 3u) << "the folders are made and one line is written per event";
    EXPECT_EQ(records[0]["kind"], "design");
    EXPECT_EQ(records[0]["event"], "TicketUsage:Pistol");
    // Comparing whole objects also rules out extra keys: a progression without a second part must
    // have no "progression02". The time stamp is copied from the record itself because its
    // absolute value is not fixed.
    EXPECT_EQ(records[1],
              (nlohmann::json{
                  {"t", records[1]["t"]}, {"kind", "progression"}, {"status", "Start"}, {"progression01", "Level1"}}));
    EXPECT_EQ(records[2]["status"], "Fail");
    EXPECT_EQ(records[2]["progression02"], "Boss");
    EXPECT_NEAR(records[1]["t"].get<double>() - records[0]["t"].get<double>(), 0.5, 1e-6)
        << "the stamp follows the engine's unscaled clock";
}

TEST_F(JsonlAnalyticsSdkTest, EventsBeforeInitializeAreKeptAndWrittenInOrderWhenItStarts) {
    JsonlAnalyticsSdk sdk(path);
    sdk.DesignEvent("Reward:TicketWatched");
    sdk.DesignEvent("TicketUsage:Knife");
    EXPECT_FALSE(fs::exists(path)) << "nothing is written before the SDK starts";
    sdk.Initialize();
    sdk.DesignEvent("TicketUsage:Grenade");
    auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["event"], "Reward:TicketWatched");
    EXPECT_EQ(records[1]["event"], "TicketUsage:Knife");
    EXPECT_EQ(records[2]["event"], "TicketUsage:Grenade");
}

TEST_F(JsonlAnalyticsSdkTest, ANewRunAppendsToTheLinesOfTheLastOne) {
    {
        // The inner scope destroys the first SDK before the second opens the same path, as two
        // separate runs would.
        JsonlAnalyticsSdk first(path);
        first.Initialize();
        first.DesignEvent("first run");
    }
    JsonlAnalyticsSdk second(path);
    second.Initialize();
    second.DesignEvent("second run");
    auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["event"], "first run");
    EXPECT_EQ(records[1]["event"], "second run");
}

TEST_F(JsonlAnalyticsSdkTest, AnyTextStaysOnItsOwnLineAndReadsBack) {
    // The first text holds a quote, a line break and something that looks like a whole record.
    // Unless the break is escaped, it would be read back as a line of its own.
    const std::vector<std::string> texts{"Take supply:\"Big\" gun\n{\"kind\":\"forged\"}", "back\\slash\ttab",
                                         "ünïcode ✓"};
    JsonlAnalyticsSdk sdk(path);
    sdk.Initialize();
    for (const auto& text : texts) sdk.DesignEvent(text);
    // The byte C3 starts a two-byte sequence, but 28 is '(' and cannot continue it. So C3 alone is
    // replaced by U+FFFD, whose bytes are EF BF BD, and the '(' is kept.
    sdk.DesignEvent(std::string("bad \xC3\x28 utf-8"));
    auto records = Records();
    ASSERT_EQ(records.size(), 4u) << "a line break inside a text never splits or forges a record";
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(records[i]["event"], texts[i]);
    EXPECT_EQ(records[3]["event"], "bad \xEF\xBF\xBD( utf-8") << "invalid UTF-8 is replaced, not a failure";
}

TEST_F(JsonlAnalyticsSdkTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheEventsDropped) {
    fs::create_directories(path); // a folder where the file should be
    JsonlAnalyticsSdk sdk(path);
    sdk.Initialize();
    EXPECT_NO_THROW(sdk.DesignEvent("one"));
    EXPECT_NO_THROW(sdk.ProgressionEvent(AnalyticsProgressionStatus::Complete, "two"));
    // Two events failed but one error is expected: a repeated failure stays quiet instead of
    // filling the log.
    EXPECT_EQ(testLog.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(testLog.Contains("Analytics file " + path, Engine::LogLevel::Error));

    // Removing the empty folder unblocks the path. The next event then gets through without
    // another Initialize, and the single line shows that "one" and "two" were dropped, not queued.
    fs::remove(path);
    sdk.DesignEvent("three");
    ASSERT_EQ(Lines().size(), 1u) << "the file is opened again once it can be";
    EXPECT_EQ(Records()[0]["event"], "three");
}

TEST_F(JsonlAnalyticsSdkTest, TheDefaultFileLivesBesideTheStoreInTheDataDirectory) {
    // The path is computed from the environment at the time of the call, so the variable must be
    // set first. It is unset again so that later tests do not see this folder.
    setenv(Engine::Store::KeyValueStore::DATA_DIR_ENV, dir.c_str(), 1);
    EXPECT_EQ(JsonlAnalyticsSdk::PathInDataDirectory(), (dir / "analytics.jsonl").string());
    unsetenv(Engine::Store::KeyValueStore::DATA_DIR_ENV);
}

} // namespace
