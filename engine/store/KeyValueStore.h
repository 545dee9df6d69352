#pragma once
// The engine's persistent key-value store: one process-wide set of typed values (int, float or string per key),
// kept in one SQLite file in the user's data directory.
//
// A key holds one value of one type; writing it with another type replaces it. Reading a key through the
// accessor of a type it does not hold returns that accessor's default, as does reading an absent key
// (GetFloat on a key written with SetInt gives the default, not the int). HasKey is true whatever type the key holds.
//
// Every Set/Delete commits to disk before it returns; reads come from an in-memory copy loaded at open.
// The store opens lazily at DefaultPath() on first use when Open was not called. A file that cannot be read
// as this store (not a database, damaged, other schema, I/O error) is logged, renamed to "<path>.corrupt-<n>"
// (n the first number not yet taken) and replaced by an empty store. When no file can be used at all, or a write
// fails, the error is logged and the in-memory values still answer for the rest of the session.
// Meant for the main thread; calls are serialised by a mutex all the same.
#include <string>

namespace Engine::Store {

class KeyValueStore {
public:
    /// Folder name of the application under the user's data directory.
    static constexpr const char* APP_NAME = "ragdoll-sandbox";
    /// Environment variable naming the folder of the store file, in place of the XDG data directory.
    static constexpr const char* DATA_DIR_ENV = "RAGDOLL_SANDBOX_DATA_DIR";
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    KeyValueStore() = delete;

    /// $RAGDOLL_SANDBOX_DATA_DIR/prefs.sqlite3, else $XDG_DATA_HOME/ragdoll-sandbox/prefs.sqlite3,
    /// else ~/.local/share/ragdoll-sandbox/prefs.sqlite3 (read from the environment at each call).
    static std::string DefaultPath();

    /// Closes the current file, if any, and loads the store from `path` (created, with its folders, when missing).
    static void Open(const std::string& path);
    /// Closes the file and forgets the in-memory values; the next use opens again.
    static void Close();
    /// The file the store is using; empty while closed.
    static std::string Path();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    /// Whether the key holds a value of any type.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes pending changes to disk; every write is already committed, so this only opens the store if needed.
    static void Save();
};

} // namespace Engine::Store
