/*
 * Checks the keystash that keeps its values in memory: they come back with the type they were
 * stored with, a missing key reads as a default, and saving only writes the entries to the log.
 * The tests work through the keystash interface, and a log capture shows what a save produced.
 */
#include "Scripts/Core/Keystash/Impl/InMemoryKeystashManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Core::Keystash;
using Core::Keystash::Impl::InMemoryKeystashManager;

namespace {

class InMemoryKeystashTest : public EngineTest {
protected:
    InMemoryKeystashManager _manager;
    // Declared after the manager because members are initialized in order, and this reference
    // binds to it.
    IKeystashManager& _keystash = _manager;
};

TEST_F(InMemoryKeystashTest, KeepsValuesOfAnyType) {
    _keystash.SetValue("double", 2.5);
    _keystash.SetValue("list", std::vector<int>{1, 2});
    _keystash.SetValue<std::int64_t>("long", -5);
    _keystash.SetValue("name", "ninja");
    EXPECT_EQ(_keystash.GetValue<double>("double"), 2.5);
    EXPECT_EQ(_keystash.GetValue<std::vector<int>>("list"), (std::vector<int>{1, 2}));
    EXPECT_EQ(_keystash.GetValue<std::int64_t>("long", 0), -5);
    // The two literals are arrays of different lengths, yet both must count as the same stored
    // type for this read to succeed.
    EXPECT_EQ(_keystash.GetValue("name", "pistolman"), "ninja");
}

TEST_F(InMemoryKeystashTest, AbsentKeyReadsAsTheTypesDefaultWithoutError) {
    EXPECT_EQ(_keystash.GetValue<int>("missing"), 0);
    EXPECT_FALSE(_keystash.GetValue<bool>("missing"));
    EXPECT_EQ(_keystash.GetValue<std::string>("missing"), "");
    EXPECT_EQ(_keystash.GetValue("missing", 7), 7);
    // The reads above, with and without a default, must not have created the key.
    EXPECT_FALSE(_keystash.HasKey("missing"));
}

TEST_F(InMemoryKeystashTest, ReadingAsAnotherTypeIsAnInvalidCast) {
    _keystash.SetValue("k", 1);
    EXPECT_THROW(_keystash.GetValue<float>("k"), Engine::InvalidCastException);
    // The default's type decides what is asked for, here a bool. A default covers only a missing
    // key and does not hide a type mismatch.
    EXPECT_THROW(_keystash.GetValue("k", true), Engine::InvalidCastException);
}

TEST_F(InMemoryKeystashTest, DeleteKeyAndDeleteAllEmptyTheMap) {
    _keystash.SetValue("a", 1);
    _keystash.SetValue("b", 2);
    _keystash.DeleteKey("a");
    EXPECT_FALSE(_keystash.HasKey("a"));
    EXPECT_TRUE(_keystash.HasKey("b"));
    _keystash.DeleteAll();
    EXPECT_FALSE(_keystash.HasKey("b"));
}

TEST_F(InMemoryKeystashTest, SaveLogsOneDebugLineOfEveryEntry) {
    Engine::LogCapture log;
    // Saving an empty keystash still logs a line, which is why two entries are expected.
    _keystash.Save();
    // Keys b and a are set out of order to show that the line lists entries by key, not by time of
    // insertion.
    _keystash.SetValue("b", std::string("text"));
    _keystash.SetValue("a", 1);
    _keystash.SetValue("c", true);
    _keystash.SetValue("d", DateTime(2026, 12, 26, 8, 30, 15, 1'234'567, DateTimeKind::Utc));
    _keystash.SetValue("e", 0.5f);
    _keystash.Save();
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Level, Engine::LogLevel::Debug);
    EXPECT_EQ(entries[0].Text, "");
    EXPECT_EQ(entries[1].Level, Engine::LogLevel::Debug);
    EXPECT_EQ(entries[1].Text, "a=1;b=text;c=true;d=2026-12-26T08:30:15.1234567Z;e=0.5");
}

} // namespace
