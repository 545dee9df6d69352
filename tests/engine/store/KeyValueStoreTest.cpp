/*
 * Checks that the key-value store keeps typed values in an SQLite file, commits each change at
 * once and goes on working when that file is damaged or cannot be created. The store is one static
 * object shared by the whole process, so the fixture opens it on a fresh folder before a test and
 * closes it before the folder is deleted. Tests write through the store, then either reopen it, to
 * force a read from disk, or look at the file through a separate SQLite connection. Bad files must
 * be put in place while the store is closed, and the log is captured just before the next open.
 */
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

using namespace Engine;
using Engine::Store::KeyValueStore;
namespace fs = std::filesystem;

namespace {

/// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // An empty optional unsets the variable, while an empty string sets it to empty; the path
    // rules below test both. The old value is copied before the change, since setenv may
    // invalidate the pointer from getenv. The name is kept as a bare pointer and must outlive the
    // object.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // Nested objects for the same variable unwind in reverse order, so each one brings back the
    // value that the one outside it had set.
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

/// A second, independent connection to a store file: sees only what was committed to disk.
/// The engine links SQLite privately, so its functions are looked up in the loaded library.
class RawDb {
public:
    // The function pointers must be filled before the first call through them. sqlite3_open
    // creates the file if it is missing, and the bad-file cases below rely on that to build their
    // databases.
    explicit RawDb(const std::string& path) {
        Open = Lookup<decltype(&sqlite3_open)>("sqlite3_open");
        Exec = Lookup<decltype(&sqlite3_exec)>("sqlite3_exec");
        CloseDb = Lookup<decltype(&sqlite3_close)>("sqlite3_close");
        Open(path.c_str(), &_db);
    }
    ~RawDb() { CloseDb(_db); }

    /// Runs `sql` and returns its rows, one line per row with columns joined by '|'; "error" when it fails.
    std::string Query(const std::string& sql) {
        std::string rows;
        // The lambda captures nothing, so it converts to the plain C callback SQLite expects, and
        // the result string travels through the void pointer instead. It returns 0 because any
        // other value would abort the query.
        auto collect = [](void* out, int n, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            // SQLite passes a null pointer for a NULL column, which must not go into std::string.
            // A row with 5 and then two NULLs reads "5|NULL|NULL".
            for (int i = 0; i < n; ++i) text += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            text += "\n";
            return 0;
        };
        // When a later statement fails, rows already collected from earlier ones are discarded and
        // only "error" comes back.
        return Exec(_db, sql.c_str(), collect, &rows, nullptr) == SQLITE_OK ? rows : "error";
    }

private:
    template <class F>
    static F Lookup(const char* name) {
        // Searches the libraries already loaded with global visibility. A missing symbol throws
        // here, which is easier to diagnose than a later call through a null pointer.
        void* symbol = dlsym(RTLD_DEFAULT, name);
        if (!symbol) throw std::runtime_error(std::string("SQLite function not loaded: ") + name);
        return reinterpret_cast<F>(symbol);
    }

    decltype(&sqlite3_open) Open;
    decltype(&sqlite3_exec) Exec;
    decltype(&sqlite3_close) CloseDb;
    sqlite3* _db = nullptr;
};

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are there before the next step opens the path.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs each test on a store file of its own in a fresh temporary folder, which also serves as the default path.
class KeyValueStoreTest : public EngineTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        // Set before Open and kept for the whole test, so even a lazy open at the default path
        // lands in the temporary folder and not in the user's own data.
        _env.emplace(KeyValueStore::DATA_DIR_ENV, _dir.string());
        _path = (_dir / KeyValueStore::FILE_NAME).string();
        KeyValueStore::Open(_path);
    }
    void TearDown() override {
        // The store is closed first so that it no longer holds the file when the folder is
        // deleted.
        KeyValueStore::Close();
        _env.reset();
        fs::remove_all(_dir);
    }
    // Drops what the open store holds and loads the file again, so later reads show what really
    // reached the disk.
    void Reopen() {
        KeyValueStore::Close();
        KeyValueStore::Open(_path);
    }

    fs::path _dir;
    std::string _path;
    std::optional<ScopedEnv> _env;
};

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeSurviveReopen) {
    const int ints[] = {0, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const float floats[] = {1.5f,
                            -0.0f,
                            3.4028235e38f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the zero byte and the text behind it; built from a plain
    // literal, the string would end after "nul".
    const std::string strings[] = {"", "pistolman", "ключ 🔑 ü", std::string("nul\0inside", 10),
                                   std::string(100000, 'x')};
    for (int i = 0; i < 5; ++i) KeyValueStore::SetInt("i" + std::to_string(i), ints[i]);
    for (int i = 0; i < 6; ++i) KeyValueStore::SetFloat("f" + std::to_string(i), floats[i]);
    for (int i = 0; i < 5; ++i) KeyValueStore::SetString("s" + std::to_string(i), strings[i]);
    // NaN is kept out of the table because it compares unequal even to itself, so it needs its own
    // isnan check.
    KeyValueStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    // The first pass reads in the session that wrote the values, the second after a reload, which
    // tells a failed write from a failed load.
    for (bool reopened : {false, true}) {
        if (reopened) Reopen();
        SCOPED_TRACE(reopened ? "after reopen" : "same session");
        for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyValueStore::GetInt("i" + std::to_string(i), 7), ints[i]);
        for (int i = 0; i < 6; ++i) {
            float read = KeyValueStore::GetFloat("f" + std::to_string(i), 7.0f);
            EXPECT_EQ(read, floats[i]) << i;
            // -0.0f equals 0.0f, so the comparison above cannot see a lost sign.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        }
        for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyValueStore::GetString("s" + std::to_string(i), "d"), strings[i]);
        EXPECT_TRUE(std::isnan(KeyValueStore::GetFloat("nan", 7.0f)));
    }
}

TEST_F(KeyValueStoreTest, EveryWriteIsCommittedBeforeItReturns) {
    KeyValueStore::SetInt("a", 5);
    KeyValueStore::SetString("b", "text");
    KeyValueStore::SetFloat("c", 0.25f);
    // Opened while the store is still open: a write held back in an unfinished transaction would
    // be invisible to this connection.
    RawDb raw(_path);
    // Kind 0 is an int, 1 a float and 2 a string, and unused columns stay NULL. A float is stored
    // twice: 0.25f has the bit pattern 0x3E800000, which is 1048576000 in int_value, and the
    // readable 0.25 goes to real_value.
    EXPECT_EQ(raw.Query("SELECT key, kind, int_value, real_value, text_value FROM prefs ORDER BY key"),
              "a|0|5|NULL|NULL\nb|2|NULL|NULL|text\nc|1|1048576000|0.25|NULL\n");
    KeyValueStore::DeleteKey("a");
    EXPECT_EQ(raw.Query("SELECT key FROM prefs ORDER BY key"), "b\nc\n");
    KeyValueStore::DeleteAll();
    EXPECT_EQ(raw.Query("SELECT count(*) FROM prefs"), "0\n");
}

TEST_F(KeyValueStoreTest, AbsentKeyGivesTheDefaultAndIsNotCreated) {
    EXPECT_EQ(KeyValueStore::GetInt("missing", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(KeyValueStore::GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(KeyValueStore::GetInt("missing"), 0);
    EXPECT_EQ(KeyValueStore::GetString("missing"), "");
    EXPECT_FALSE(KeyValueStore::HasKey("missing"));
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("missing"));
}

// A key holds one typed value; reading it through another type's accessor gives that accessor's default.
TEST_F(KeyValueStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    KeyValueStore::SetFloat("k", 2.0f);
    for (bool reopened : {false, true}) {
        if (reopened) Reopen();
        EXPECT_TRUE(KeyValueStore::HasKey("k"));
        EXPECT_EQ(KeyValueStore::GetInt("k", 7), 7);
        EXPECT_EQ(KeyValueStore::GetString("k", "d"), "d");
        EXPECT_EQ(KeyValueStore::GetFloat("k", 7.0f), 2.0f);
    }
    // Writing another type replaces the value and its type.
    KeyValueStore::SetString("k", "12");
    Reopen();
    EXPECT_EQ(KeyValueStore::GetFloat("k", 7.0f), 7.0f);
    EXPECT_EQ(KeyValueStore::GetInt("k", 7), 7);
    EXPECT_EQ(KeyValueStore::GetString("k"), "12");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllAreDurable) {
    KeyValueStore::SetInt("keep", 1);
    KeyValueStore::SetString("drop", "x");
    KeyValueStore::DeleteKey("drop");
    // Deleting a key that does not exist is allowed and must not disturb the others.
    KeyValueStore::DeleteKey("never-there");
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("drop"));
    EXPECT_EQ(KeyValueStore::GetInt("keep"), 1);

    KeyValueStore::SetFloat("other", 1.0f);
    KeyValueStore::DeleteAll();
    EXPECT_FALSE(KeyValueStore::HasKey("keep"));
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("keep"));
    EXPECT_FALSE(KeyValueStore::HasKey("other"));
    // The store still takes writes after DeleteAll.
    KeyValueStore::SetInt("again", 3);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("again"), 3);
}

TEST_F(KeyValueStoreTest, HostileKeysAreStoredVerbatim) {
    // The keys also probe each other: "a\0b" would collide with "a" if keys were cut at a zero
    // byte, and the empty key must count as a key of its own.
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "x'); DELETE FROM prefs; --",
        "ключ 🔑",
        "",
        "%_*?[]",
        "line\nbreak",
        std::string("a\0b", 3),
        "a",
    };
    for (const auto& key : keys) KeyValueStore::SetString(key, "value of " + key);
    Reopen();
    for (const auto& key : keys) EXPECT_EQ(KeyValueStore::GetString(key, "absent"), "value of " + key) << key;
    // One row per key proves that no two keys were merged and that the SQL fragments did not run
    // as statements.
    EXPECT_EQ(RawDb(_path).Query("SELECT count(*) FROM prefs"), std::to_string(std::size(keys)) + "\n");
    KeyValueStore::DeleteKey("'; DROP TABLE prefs; --");
    // This key is made of wildcard characters. If deletion matched by pattern, it could take other
    // rows with it, so unrelated keys are read back below.
    KeyValueStore::DeleteKey("%_*?[]");
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("'; DROP TABLE prefs; --"));
    EXPECT_EQ(KeyValueStore::GetString("it's"), "value of it's");
    EXPECT_EQ(KeyValueStore::GetString("a"), "value of a");
}

struct BadFileCase {
    const char* Name;
    /// Makes the unusable file at `path`.
    void (*Make)(const std::string& path);
};

class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

// An unreadable file is reported by path, moved aside untouched, and an empty working store takes its place.
TEST_P(KeyValueStoreBadFileTest, IsMovedAsideAndAnEmptyStoreStarts) {
    // Leaves a value in a good store first, so that its absence later shows the replacement
    // started empty.
    KeyValueStore::SetInt("old", 1);
    KeyValueStore::Close();
    fs::remove(_path);
    GetParam().Make(_path);
    // Taken after Make and before Open, so it holds the exact bytes that the aside file must still
    // have.
    std::string original = ReadFile(_path);

    LogCapture log;
    KeyValueStore::Open(_path);
    EXPECT_TRUE(log.Contains(_path, LogLevel::Error));
    std::string aside = _path + ".corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), original);
    EXPECT_FALSE(KeyValueStore::HasKey("old"));
    EXPECT_EQ(KeyValueStore::Path(), _path);
    KeyValueStore::SetInt("new", 2);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("new"), 2);
}

// The cases fail at different depths: bytes that are no database, a database with ruined pages, a
// healthy database with the wrong table, and the expected columns holding a value the store cannot
// interpret.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage", [](const std::string& p) { WriteFile(p, std::string(3000, '\x5a') + "not a db"); }},
        BadFileCase{"ShortGarbage", [](const std::string& p) { WriteFile(p, "junk"); }},
        BadFileCase{"DamagedPages",
                    [](const std::string& p) {
                        RawDb(p).Query("CREATE TABLE t(x); INSERT INTO t VALUES (randomblob(20000));");
                        // The temporary connection above has closed by now, so the file is
                        // complete. An SQLite header is 100 bytes long; leaving it intact makes
                        // the file still look like a database, so checking the header alone would
                        // not find the damage.
                        std::string bytes = ReadFile(p);
                        // Keep the header, wipe the pages behind it.
                        for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = '\xff';
                        WriteFile(p, bytes);
                    }},
        BadFileCase{"ForeignSchema",
                    [](const std::string& p) { RawDb(p).Query("CREATE TABLE prefs(name TEXT, data BLOB);"); }},
        BadFileCase{"KeyNotUnique",
                    [](const std::string& p) {
                        // The column names are those the store uses, but key has no primary key or
                        // unique constraint, so the table could hold the same key twice.
                        RawDb(p).Query("CREATE TABLE prefs(key TEXT, kind INTEGER, int_value INTEGER, "
                                       "real_value REAL, text_value TEXT);");
                    }},
        BadFileCase{"UnknownKind",
                    [](const std::string& p) {
                        // The table itself is acceptable here; only the row is wrong, as kind 9 is
                        // none of the three the store writes. Checking the schema alone would let
                        // it through.
                        RawDb(p).Query("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                       "int_value INTEGER, real_value REAL, text_value TEXT);"
                                       "INSERT INTO prefs VALUES ('k', 9, 1, NULL, NULL);");
                    }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(KeyValueStoreTest, ASecondCorruptionDoesNotOverwriteTheFirstAsideFile) {
    KeyValueStore::Close();
    WriteFile(_path, "first garbage, long enough to be more than a header: " + std::string(200, '1'));
    KeyValueStore::Open(_path);
    KeyValueStore::Close();
    WriteFile(_path, "second garbage " + std::string(200, '2'));
    KeyValueStore::Open(_path);
    // The aside suffix counts up instead of reusing the first name, so both damaged files survive.
    EXPECT_EQ(ReadFile(_path + ".corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadFile(_path + ".corrupt-2").substr(0, 6), "second");
    KeyValueStore::SetString("k", "v");
    Reopen();
    EXPECT_EQ(KeyValueStore::GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsANewStoreNotACorruptOne) {
    KeyValueStore::Close();
    // SQLite treats a zero-length file as a new, empty database, so nothing may be reported or
    // moved aside.
    WriteFile(_path, "");
    LogCapture log;
    KeyValueStore::Open(_path);
    KeyValueStore::SetInt("k", 1);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("k"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(_path + ".corrupt-1"));
}

// Without any usable file the store still answers from memory for the session and logs each lost write.
TEST_F(KeyValueStoreTest, WithoutAFileValuesHoldForTheSession) {
    // A regular file stands where a folder is needed, so neither the parent folder nor the store
    // file can be created below it.
    WriteFile(_dir / "plain-file", "x");
    std::string impossible = (_dir / "plain-file" / "prefs.sqlite3").string();
    LogCapture log;
    KeyValueStore::Open(impossible);
    EXPECT_TRUE(log.Contains(impossible, LogLevel::Error));
    // Drops the error from opening, so the count below covers just the two Set calls. The delete
    // comes after the count for the same reason.
    log.Clear();

    KeyValueStore::SetInt("k", 5);
    KeyValueStore::SetString("s", "v");
    EXPECT_EQ(KeyValueStore::GetInt("k"), 5);
    EXPECT_EQ(KeyValueStore::GetString("s"), "v");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    KeyValueStore::DeleteKey("k");
    EXPECT_FALSE(KeyValueStore::HasKey("k"));
    EXPECT_EQ(ReadFile(_dir / "plain-file"), "x");
}

TEST_F(KeyValueStoreTest, OpensLazilyAtTheDefaultPath) {
    KeyValueStore::Close();
    EXPECT_EQ(KeyValueStore::Path(), "");
    std::string otherDir = (_dir / "nested" / "data").string();
    // Overrides the fixture's folder until the test body ends, then restores it before TearDown
    // runs. It must come before the first access, which is what picks the path.
    ScopedEnv env(KeyValueStore::DATA_DIR_ENV, otherDir);
    KeyValueStore::SetInt("lazy", 9);
    EXPECT_EQ(KeyValueStore::Path(), otherDir + "/prefs.sqlite3");
    KeyValueStore::Close();
    // A read opens a closed store just as the write above did, and finds the value that write left
    // on disk.
    EXPECT_EQ(KeyValueStore::GetInt("lazy"), 9);
    EXPECT_TRUE(fs::exists(otherDir + "/prefs.sqlite3"));
}

using KeyValueStoreDefaultPath = EngineTest;

// Uses the plain engine fixture because DefaultPath only computes a string, so none of these
// folders has to exist.
TEST_F(KeyValueStoreDefaultPath, FollowsTheDataDirectoryRules) {
    struct Case {
        std::optional<std::string> DataDir, XdgDataHome, Home;
        std::string Expected;
    };
    // The override folder is used as it is, without an application subfolder, and an empty
    // override counts as unset. XDG_DATA_HOME comes next but must be absolute, so "relative/data"
    // is skipped and the path falls back to .local/share under HOME.
    const Case cases[] = {
        {"/d/override", "/x", "/h", "/d/override/prefs.sqlite3"},
        {std::nullopt, "/x/data", "/h", "/x/data/ragdoll-sandbox/prefs.sqlite3"},
        {"", "/x/data", "/h", "/x/data/ragdoll-sandbox/prefs.sqlite3"},
        {std::nullopt, "relative/data", "/h", "/h/.local/share/ragdoll-sandbox/prefs.sqlite3"},
        {std::nullopt, std::nullopt, "/home/player", "/home/player/.local/share/ragdoll-sandbox/prefs.sqlite3"},
    };
    for (const auto& c : cases) {
        // Each case sets or unsets all three variables, so values from the machine running the
        // tests cannot change the result.
        ScopedEnv dataDir(KeyValueStore::DATA_DIR_ENV, c.DataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.XdgDataHome);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), c.Expected);
    }
}

} // namespace
