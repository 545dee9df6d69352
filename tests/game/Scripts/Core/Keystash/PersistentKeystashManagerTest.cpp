/*
 * Checks the keystash that stores its values in the engine's key-value store, where only a few
 * types are supported and each one maps to an int, float or string entry. The fixture opens the
 * store on a file in a new temporary folder, and closing and reopening it stands for a new run of
 * the game. The keystash and the static store share the same keys, so tests write through one and
 * read through the other to see the stored form.
 */
#include "Scripts/Core/Keystash/Impl/PersistentKeystashManager.h"

#include "engine/core/Errors.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>

using namespace Core::Keystash;
using Core::Keystash::Impl::PersistentKeystashManager;
using Engine::Store::KeyValueStore;
namespace fs = std::filesystem;

namespace {

/// A persistent keystash on an engine store file of its own in a fresh temporary folder.
class PersistentKeystashTest : public EngineTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keystash-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // the final folder name is known only after it returns.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        KeyValueStore::Open((_dir / KeyValueStore::FILE_NAME).string());
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so it no longer works on a file that
        // is gone.
        KeyValueStore::Close();
        fs::remove_all(_dir);
    }
    // What a test reads after this call must have come back from the file. Most callers do not
    // call Save first, so values have to survive a plain close.
    void Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open((_dir / KeyValueStore::FILE_NAME).string());
    }
    // Runs the action and returns the ParamName of its null-argument exception, the field in which
    // the keystash's error messages arrive. Other exceptions pass through and fail the test, and
    // an action that does not throw gives "no error".
    template <class F>
    static std::string ParamNameOf(F action) {
        try {
            action();
        } catch (const Engine::ArgumentNullException& e) {
            return e.ParamName;
        }
        return "no error";
    }

    fs::path _dir;
    PersistentKeystashManager _manager;
    IKeystashManager& _keystash = _manager;
};

TEST_F(PersistentKeystashTest, EveryTypeRoundTripsAcrossRuns) {
    const DateTime when(2026, 12, 26, 8, 30, 15, 1'234'567, DateTimeKind::Utc);
    _keystash.SetValue("int", -12);
    _keystash.SetValue("bool", true);
    _keystash.SetValue("float", 0.1f);
    // Longs are kept as text, so both ends of the range are tried; the minimum has no positive
    // counterpart, and a parser that negates at the end would overflow on it.
    _keystash.SetValue<std::int64_t>("long", std::numeric_limits<std::int64_t>::min());
    _keystash.SetValue<std::int64_t>("long max", std::numeric_limits<std::int64_t>::max());
    _keystash.SetValue("string", std::string("pistolman"));
    _keystash.SetValue("literal", "ninja");
    _keystash.SetValue("date", when);
    // The first pass reads in the session that wrote the values, the second after a reopen, so a
    // failure trace tells a conversion error from a persistence error.
    for (bool reopened : {false, true}) {
        if (reopened) Reopen();
        SCOPED_TRACE(reopened ? "after reopen" : "same session");
        EXPECT_EQ(_keystash.GetValue<int>("int"), -12);
        EXPECT_TRUE(_keystash.GetValue<bool>("bool"));
        EXPECT_EQ(_keystash.GetValue<float>("float"), 0.1f);
        EXPECT_EQ(_keystash.GetValue<std::int64_t>("long"), std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(_keystash.GetValue<std::int64_t>("long max"), std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(_keystash.GetValue<std::string>("string"), "pistolman");
        EXPECT_EQ(_keystash.GetValue("literal", "default"), "ninja");
        EXPECT_EQ(_keystash.GetValue<DateTime>("date"), when);
    }
}

TEST_F(PersistentKeystashTest, EachTypeLandsInTheEngineStoreAsItsStorageType) {
    _keystash.SetValue("int", 3);
    _keystash.SetValue("bool", true);
    _keystash.SetValue("float", 1.5f);
    _keystash.SetValue<std::int64_t>("long", -5);
    _keystash.SetValue("date", DateTime(2026, 12, 26, 8, 30, 15, 1'234'567, DateTimeKind::Utc));
    EXPECT_EQ(KeyValueStore::GetInt("int"), 3);
    EXPECT_EQ(KeyValueStore::GetInt("bool"), 1);
    EXPECT_EQ(KeyValueStore::GetFloat("float"), 1.5f);
    EXPECT_EQ(KeyValueStore::GetString("long"), "-5");
    // The key exists but holds text, so the store's int accessor answers with the default passed
    // to it.
    EXPECT_EQ(KeyValueStore::GetInt("long", 7), 7);
    EXPECT_EQ(KeyValueStore::GetString("date"), "2026-12-26T08:30:15.1234567Z");
}

TEST_F(PersistentKeystashTest, BoolReadsTrueOnlyForAStoredOne) {
    _keystash.SetValue("flag", true);
    EXPECT_TRUE(_keystash.GetValue("flag", false));
    _keystash.SetValue("flag", false);
    EXPECT_FALSE(_keystash.GetValue("flag", true));
    // The default of 7 proves that false is really stored as 0 and not expressed by removing the
    // key.
    EXPECT_EQ(KeyValueStore::GetInt("flag", 7), 0);

    KeyValueStore::SetInt("two", 2);
    // Only a stored 1 counts as true. As the key is present, the default of true on the next line
    // has no effect either.
    EXPECT_FALSE(_keystash.GetValue<bool>("two"));
    EXPECT_FALSE(_keystash.GetValue("two", true));
}

TEST_F(PersistentKeystashTest, LongMinusFiveIsKeptAsText) {
    _keystash.SetValue<std::int64_t>("long", -5);
    Reopen();
    EXPECT_EQ(_keystash.GetValue<std::int64_t>("long"), -5);
    EXPECT_EQ(KeyValueStore::GetString("long"), "-5");
}

TEST_F(PersistentKeystashTest, DateTimeKeepsItsKindAndFullPrecision) {
    // The same key is overwritten for each kind. The kind survives through the end of the text: Z
    // for UTC, an offset for local time and nothing for unspecified.
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        DateTime value(2026, 12, 26, 8, 30, 15, 1'234'567, kind);
        _keystash.SetValue("date", value);
        Reopen();
        DateTime read = _keystash.GetValue<DateTime>("date");
        EXPECT_EQ(read.Kind(), kind);
        EXPECT_EQ(read.Ticks(), value.Ticks());
    }
}

TEST_F(PersistentKeystashTest, AbsentKeyWithADefaultGivesItAndIsNotCreated) {
    EXPECT_EQ(_keystash.GetValue("LastKilledBoss", 7), 7);
    EXPECT_FALSE(_keystash.HasKey("LastKilledBoss"));
    EXPECT_EQ(_keystash.GetValue("SELECTED_CHARACTER_KEY", "pistolman"), "pistolman");
    EXPECT_EQ(_keystash.GetValue<std::int64_t>("absent long", -1), -1);
    // Asked of the engine store directly, so that a default written behind the keystash's back
    // would be noticed.
    EXPECT_FALSE(KeyValueStore::HasKey("SELECTED_CHARACTER_KEY"));
}

TEST_F(PersistentKeystashTest, AbsentKeyWithoutADefaultThrows) {
    EXPECT_EQ(ParamNameOf([&] { _keystash.GetValue<int>("missing"); }), "Keystash does not contain key missing");
    // A double is not a supported type, yet the message is about the missing key: presence is
    // checked before the type.
    EXPECT_EQ(ParamNameOf([&] { _keystash.GetValue<double>("missing"); }), "Keystash does not contain key missing");
}

TEST_F(PersistentKeystashTest, ATypeOutsideTheTableThrowsAndStoresNothing) {
    EXPECT_EQ(ParamNameOf([&] { _keystash.SetValue("d", 2.5); }), "Cannot store value with type + double to Keystash");
    EXPECT_FALSE(_keystash.HasKey("d"));
    _keystash.SetValue("kept", 4);
    // The type is rejected before anything is written, so the earlier value 4 must still be there
    // afterwards.
    EXPECT_EQ(ParamNameOf([&] { _keystash.SetValue<unsigned>("kept", 9u); }),
              "Cannot store value with type + unsigned int to Keystash");
    EXPECT_EQ(_keystash.GetValue<int>("kept"), 4);

    EXPECT_EQ(ParamNameOf([&] { _keystash.GetValue<double>("kept"); }),
              "Cannot get value with type + double by key kept from Keystash");
    // A default does not rescue an unsupported type once the key exists; on an absent key, as
    // below, the default is returned without a type error.
    EXPECT_EQ(ParamNameOf([&] { _keystash.GetValue("kept", 1.0); }),
              "Cannot get value with type + double by key kept from Keystash");
    EXPECT_EQ(_keystash.GetValue("absent", 1.0), 1.0);
}

// A key is read through the engine store's accessor of the type asked for, whatever was written.
TEST_F(PersistentKeystashTest, ReadingAsAnotherTypeUsesThatTypesAccessor) {
    _keystash.SetValue("int", 5);
    _keystash.SetValue("float", 2.5f);
    _keystash.SetValue("string", "12");
    // Nothing is converted between the store's types: an int 5 asked for as a float reads as 0,
    // not 5.
    EXPECT_EQ(_keystash.GetValue<float>("int"), 0.0f);
    EXPECT_EQ(_keystash.GetValue<std::string>("int"), "");
    EXPECT_EQ(_keystash.GetValue<int>("float"), 0);
    EXPECT_EQ(_keystash.GetValue<int>("string"), 0);
    EXPECT_FALSE(_keystash.GetValue<bool>("float"));
    // Longs are stored as text, so a string that holds a number can be read as one.
    EXPECT_EQ(_keystash.GetValue<std::int64_t>("string"), 12);
    // Long and date reads go through the text accessor, which finds nothing to parse under an int
    // key. The result is a parse error, not a default.
    EXPECT_THROW(_keystash.GetValue<std::int64_t>("int"), std::invalid_argument);
    EXPECT_THROW(_keystash.GetValue<DateTime>("int"), std::invalid_argument);
}

TEST_F(PersistentKeystashTest, UnparsableTextRaisesTheParseErrorEvenWithADefault) {
    KeyValueStore::SetString("long", "12abc");
    // Twenty digits exceed the largest 64-bit value, 9,223,372,036,854,775,807. The text is well
    // formed, so the error is out_of_range and not invalid_argument.
    KeyValueStore::SetString("huge", "99999999999999999999");
    KeyValueStore::SetString("date", "yesterday");
    EXPECT_THROW(_keystash.GetValue<std::int64_t>("long"), std::invalid_argument);
    EXPECT_THROW(_keystash.GetValue<std::int64_t>("long", 3), std::invalid_argument);
    EXPECT_THROW(_keystash.GetValue<std::int64_t>("huge"), std::out_of_range);
    EXPECT_THROW(_keystash.GetValue<DateTime>("date", DateTime()), std::invalid_argument);

    // Spaces around the number and a leading plus are allowed, and leading zeros are read as
    // decimal.
    const std::pair<const char*, std::int64_t> accepted[] = {{" +42 ", 42}, {"-0", 0}, {"007", 7}};
    for (auto [text, value] : accepted) {
        KeyValueStore::SetString("long", text);
        EXPECT_EQ(_keystash.GetValue<std::int64_t>("long"), value) << text;
    }
    // The whole text must be one decimal integer: a space inside, a doubled sign, a hex prefix or
    // a decimal point makes it invalid instead of ending the number early.
    for (const char* text : {"", "+", "-", "+-1", "1 2", "0x10", "1.0"}) {
        KeyValueStore::SetString("long", text);
        EXPECT_THROW(_keystash.GetValue<std::int64_t>("long"), std::invalid_argument) << text;
    }
}

TEST_F(PersistentKeystashTest, DeleteAndDeleteAllActOnTheSharedEngineStore) {
    _keystash.SetValue("iap_review", true);
    _keystash.SetValue("LastKilledBoss", 3);
    KeyValueStore::SetInt("TICKET_KEY", 10);
    // This key was written past the keystash, yet is visible through it, because there is no
    // separate list of its own keys.
    EXPECT_TRUE(_keystash.HasKey("TICKET_KEY"));

    _keystash.DeleteKey("iap_review");
    EXPECT_FALSE(_keystash.HasKey("iap_review"));
    EXPECT_EQ(_keystash.GetValue("LastKilledBoss", 0), 3);

    // Deleting everything also removes entries that other code put in the store. The reopen shows
    // that the deletion reached the file and that old values do not return.
    _keystash.DeleteAll();
    _keystash.Save();
    Reopen();
    EXPECT_FALSE(_keystash.HasKey("LastKilledBoss"));
    EXPECT_FALSE(KeyValueStore::HasKey("TICKET_KEY"));
}

} // namespace
