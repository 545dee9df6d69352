/*
 * Mirrors a SQLite table in a hash map: reads are answered from the map, while writes change the
 * map and then run one prepared statement. Public calls other than DefaultPath lock the state's
 * mutex and, apart from Open, Close and Path, go through Opened(), which loads the default file on
 * first use. OpenLocked runs Load and, if the file itself is at fault, moves it aside and loads
 * again. A null database handle marks memory-only running, and Run then logs instead of writing.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <variant>

namespace fs = std::filesystem;

namespace Engine::Store {
namespace {

// Stored in the `kind` column; the index of the matching alternative of `Value`. A float row keeps the number
// in real_value for anyone reading the file and its exact bits in int_value, since SQLite's REAL turns -0 into 0
// and NaN into NULL.
enum class Kind : int { Int = 0, Float = 1, String = 2 };
using Value = std::variant<int, float, std::string>;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, real_value REAL, text_value TEXT)";
constexpr const char* SELECT_ALL = "SELECT key, kind, int_value, real_value, text_value FROM prefs";
// The ON CONFLICT target also checks that `key` is the table's unique key.
constexpr const char* UPSERT =
    "INSERT INTO prefs (key, kind, int_value, real_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "real_value = excluded.real_value, text_value = excluded.text_value";
constexpr const char* DELETE_KEY = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM prefs";

/// Files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-journal", "-wal", "-shm"};

/// The open database with its prepared statements.
struct Database {
    sqlite3* Handle = nullptr;
    sqlite3_stmt* Upsert = nullptr;
    sqlite3_stmt* DeleteKey = nullptr;
    sqlite3_stmt* DeleteAll = nullptr;

    // Statements are finalized first because sqlite3_close refuses a connection that still has
    // some. These calls accept null pointers, so a half-opened database can be closed too, and
    // clearing the fields makes a second Close harmless.
    void Close() {
        sqlite3_finalize(Upsert);
        sqlite3_finalize(DeleteKey);
        sqlite3_finalize(DeleteAll);
        sqlite3_close(Handle);
        *this = {};
    }
};

// One per engine context; Mutex guards the other fields. Opened can be true with no handle in Db:
// that is a store whose file failed to open, with Values as its sole storage.
struct State {
    std::mutex Mutex;
    bool Opened = false;
    std::string FilePath;
    /// No handle while running on memory alone (no usable file).
    Database Db;
    std::unordered_map<std::string, Value> Values;

    ~State() { Db.Close(); }
};

State& GetState() { return EngineContext::Current().Get<State>(); }

/// Why a load failed: the SQLite result code and a readable reason.
struct LoadError {
    int Code = SQLITE_OK;
    std::string Reason;
};

LoadError Fail(sqlite3* db, int code) {
    return {code, db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code))};
}

// The text is fetched before its byte count because the fetch may convert the value and change its
// size. The explicit length keeps embedded zero bytes, and NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// Opens `path` as a store and reads every value; on success `db` and `values` hold the result.
LoadError Load(const std::string& path, Database& db, std::unordered_map<std::string, Value>& values) {
    Database opened;
    int rc = sqlite3_open_v2(path.c_str(), &opened.Handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message is copied before Close because it belongs to the connection. Even a failed open
    // can leave a handle that has to be closed.
    auto fail = [&](int code) {
        LoadError error = Fail(opened.Handle, code);
        opened.Close();
        return error;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Extended codes carry the primary code in their low byte, which is what IsTransient compares.
    sqlite3_extended_result_codes(opened.Handle, 1);
    sqlite3_busy_timeout(opened.Handle, 2000);

    // quick_check reads every page, so a damaged file is caught here rather than at some later write.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(opened.Handle, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    // Copied before the finalize below, which frees the column text. A sound file gives the single
    // row "ok"; otherwise the first row describes damage and becomes the reason.
    std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        opened.Close();
        return {SQLITE_CORRUPT, "integrity check failed: " + verdict};
    }

    // The order matters: the table must exist before statements naming it can be prepared. CREATE
    // TABLE IF NOT EXISTS leaves a prefs table of another shape untouched, and preparing the
    // upsert then fails on its missing column or unique key, which is how a foreign schema is
    // detected. With synchronous = FULL, commits wait until the data is synced to disk.
    if ((rc = sqlite3_exec(opened.Handle, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(opened.Handle, SCHEMA, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(opened.Handle, UPSERT, -1, &opened.Upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(opened.Handle, DELETE_KEY, -1, &opened.DeleteKey, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(opened.Handle, DELETE_ALL, -1, &opened.DeleteAll, nullptr)) != SQLITE_OK)
        return fail(rc);

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(opened.Handle, SELECT_ALL, -1, &select, nullptr)) != SQLITE_OK) return fail(rc);
    std::unordered_map<std::string, Value> loaded;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        switch (static_cast<Kind>(sqlite3_column_int64(select, 1))) {
        case Kind::Int: loaded[key] = static_cast<int>(sqlite3_column_int64(select, 2)); break;
        case Kind::Float:
            // The exact bits when present; real_value alone loses -0 and NaN.
            if (sqlite3_column_type(select, 2) != SQLITE_NULL)
                loaded[key] = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(select, 2)));
            else if (sqlite3_column_type(select, 3) != SQLITE_NULL)
                loaded[key] = static_cast<float>(sqlite3_column_double(select, 3));
            else loaded[key] = std::numeric_limits<float>::quiet_NaN();
            break;
        case Kind::String: loaded[key] = ColumnText(select, 4); break;
        // One row of unknown kind rejects the whole file. SQLITE_MISMATCH is not transient, so
        // OpenLocked moves the file aside instead of dropping the row. The statement is finalized
        // first, or the connection could not close.
        default: {
            std::string reason = "unknown value kind " + std::to_string(sqlite3_column_int64(select, 1));
            sqlite3_finalize(select);
            opened.Close();
            return {SQLITE_MISMATCH, reason};
        }
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    // Assigned last, so a failed load leaves the caller's db and values as they were. The raw
    // handles pass by plain copy; Database has no destructor that would close them here.
    db = opened;
    values = std::move(loaded);
    return {};
}

/// Failures that say nothing about the file itself (another process holds it, memory ran out).
bool IsTransient(int code) {
    // Strips the extended part: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_INTERRUPT;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // Links are not followed, so a dangling link counts as existing and AsidePath will not pick
    // its name.
    return fs::exists(fs::symlink_status(path, ec));
}

/// "<path>.corrupt-<n>" for the first n whose file does not exist yet.
std::string AsidePath(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!Exists(candidate)) return candidate;
    }
}

/// Renames the unusable file (and SQLite's files beside it) to `aside`; false when the file could not be moved.
bool MoveAside(const std::string& path, const std::string& aside, std::string& reason) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The suffix goes after the new name, so prefs.sqlite3-wal becomes prefs.sqlite3.corrupt-1-wal
    // and still matches the moved database.
    for (const char* suffix : COMPANION_SUFFIXES) {
        std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        fs::rename(companion, aside + suffix, ec);
        // A stale journal left beside the new file would be replayed into it.
        if (ec) fs::remove(companion, ec);
    }
    return true;
}

// The caller holds the mutex, which is not recursive, so this must not lock it again.
void CloseLocked(State& s) {
    s.Db.Close();
    s.Values.clear();
    s.FilePath.clear();
    s.Opened = false;
}

void OpenLocked(State& s, const std::string& path) {
    CloseLocked(s);
    // Set before the load, so a failed open is not tried again at each access; the store stays in
    // memory until Open or Close is called.
    s.Opened = true;
    s.FilePath = path;

    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    LoadError error = Load(path, s.Db, s.Values);
    if (error.Code == SQLITE_OK) return;

    // A missing file leaves nothing to move, and a transient failure may hide a good file, so in
    // both cases the path is left alone and the session runs on memory.
    if (!Exists(path) || IsTransient(error.Code)) {
        Log::Error("Key-value store: cannot open '" + path + "' (" + error.Reason +
                   "); values of this session will not be saved");
        return;
    }
    std::string aside = AsidePath(path);
    std::string moveReason;
    if (!MoveAside(path, aside, moveReason)) {
        Log::Error("Key-value store: '" + path + "' is unreadable (" + error.Reason + ") and could not be moved to '" +
                   aside + "' (" + moveReason + "); values of this session will not be saved");
        return;
    }
    Log::Error("Key-value store: '" + path + "' is unreadable (" + error.Reason + "); moved it to '" + aside +
               "' and started an empty store");
    // The path is free now, so this load creates the file and its table. If it fails too, Db and
    // Values remain as CloseLocked left them: empty.
    error = Load(path, s.Db, s.Values);
    if (error.Code != SQLITE_OK)
        Log::Error("Key-value store: cannot create '" + path + "' (" + error.Reason +
                   "); values of this session will not be saved");
}

State& Opened() {
    State& s = GetState();
    if (!s.Opened) OpenLocked(s, KeyValueStore::DefaultPath());
    return s;
}

/// Runs one prepared write (each commits on its own) and logs when it does not reach the file.
void Run(State& s, sqlite3_stmt* statement, const std::string& what) {
    if (!s.Db.Handle) {
        Log::Error("Key-value store: no file is open at '" + s.FilePath + "'; " + what +
                   " holds for this session only");
        return;
    }
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        Log::Error("Key-value store: could not write '" + s.FilePath + "' (" + sqlite3_errmsg(s.Db.Handle) + "); " +
                   what + " holds for this session only");
    // Done after failures too, so the statement can be used again. Reset keeps the bindings;
    // without the clear, an int written after a string would carry the old text_value into its
    // row.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Binding reads the value before it is moved into the map, and the map changes before Run, so a
// failed write still leaves the new value readable for the session. Columns not bound for the kind
// are stored as NULL.
void Set(const std::string& key, Value value) {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
    if (s.Db.Handle) {
        sqlite3_stmt* st = s.Db.Upsert;
        BindText(st, 1, key);
        // The variant index equals the Kind, so the order of the alternatives in Value is part of
        // the file format.
        sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
        if (auto* f = std::get_if<float>(&value)) {
            // Bound as 64 bits because the pattern can exceed a signed int: -0.0f is 0x80000000,
            // or 2147483648. Load narrows it back to 32 bits.
            sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
            sqlite3_bind_double(st, 4, *f);
        }
        if (auto* t = std::get_if<std::string>(&value)) BindText(st, 5, *t);
    }
    s.Values[key] = std::move(value);
    Run(s, s.Db.Upsert, "the change to key '" + key + "'");
}

// T must be an alternative of Value. get_if gives null for another held type, so no conversion
// takes place: a stored int 3 read as float yields the default.
template <class T>
T Get(const std::string& key, const T& defaultValue) {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
    auto it = s.Values.find(key);
    if (it == s.Values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

} // namespace

std::string KeyValueStore::DefaultPath() {
    auto env = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string dir = env(DATA_DIR_ENV); !dir.empty()) return (fs::path(dir) / FILE_NAME).string();
    fs::path dataHome;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        dataHome = xdg;
    } else {
        std::string home = env("HOME");
        if (home.empty())
            if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
        dataHome = fs::path(home) / ".local" / "share";
    }
    return (dataHome / APP_NAME / FILE_NAME).string();
}

void KeyValueStore::Open(const std::string& path) {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    OpenLocked(s, path);
}

// The next access opens DefaultPath(), even if Open had named another file.
void KeyValueStore::Close() {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    CloseLocked(s);
}

std::string KeyValueStore::Path() {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    return s.FilePath;
}

void KeyValueStore::SetInt(const std::string& key, int value) { Set(key, value); }
int KeyValueStore::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }
float KeyValueStore::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool KeyValueStore::HasKey(const std::string& key) {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
    return s.Values.contains(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
    // An absent key is no error: the erase does nothing, and the DELETE affects no row yet still
    // ends in SQLITE_DONE.
    s.Values.erase(key);
    if (s.Db.Handle) BindText(s.Db.DeleteKey, 1, key);
    Run(s, s.Db.DeleteKey, "the deletion of key '" + key + "'");
}

void KeyValueStore::DeleteAll() {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
    s.Values.clear();
    Run(s, s.Db.DeleteAll, "the deletion of every key");
}

void KeyValueStore::Save() {
    State& s = GetState();
    std::lock_guard lock(s.Mutex);
    Opened();
}

} // namespace Engine::Store
