#pragma once
// The game's typed store of player values under string keys.
//
// The typed operations are templates over a boxed virtual core: each implementation decides at run time which
// value types it takes. The persistent store takes int, bool, float, std::int64_t, std::string and DateTime and
// throws Engine::ArgumentNullException for any other type; a text literal is taken as a std::string.
#include "Scripts/Core/Keystash/DateTime.h"
#include "engine/core/Errors.h"
#include "engine/di/TypeName.h"

#include <any>
#include <string>
#include <typeinfo>
#include <utility>

namespace Core::Keystash {

class IKeystashManager {
public:
    virtual ~IKeystashManager() = default;

    /// Stores `value` under `key`, replacing what the key held.
    template <class T>
    void SetValue(const std::string& key, T value) {
        SetBoxed(key, std::any(std::move(value)));
    }
    void SetValue(const std::string& key, const char* value) { SetValue<std::string>(key, value); }

    /// The value under `key`; the persistent store throws when the key is absent.
    template <class T>
    T GetValue(const std::string& key) {
        std::any value = GetBoxed(key, typeid(T));
        return value.has_value() ? Unbox<T>(value) : T{};
    }

    /// The value under `key` when the key exists, else `defaultValue`.
    template <class T>
    T GetValue(const std::string& key, T defaultValue) {
        return Unbox<T>(GetBoxedOrDefault(key, std::any(std::move(defaultValue))));
    }
    std::string GetValue(const std::string& key, const char* defaultValue) {
        return GetValue<std::string>(key, defaultValue);
    }

    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    /// Removes every key of the store.
    virtual void DeleteAll() = 0;
    /// Asks the store to write itself to disk now.
    virtual void Save() = 0;

protected:
    virtual void SetBoxed(const std::string& key, std::any value) = 0;
    /// The value under `key` as a `type`, or empty when the implementation answers an absent key with T's default.
    virtual std::any GetBoxed(const std::string& key, const std::type_info& type) = 0;
    /// The value under `key`, or `defaultValue` when the key is absent.
    virtual std::any GetBoxedOrDefault(const std::string& key, std::any defaultValue) = 0;

private:
    template <class T>
    static T Unbox(std::any& value) {
        if (T* typed = std::any_cast<T>(&value)) return std::move(*typed);
        throw Engine::InvalidCastException("Unable to cast object of type '" + Engine::Di::TypeName(value.type()) +
                                           "' to type '" + Engine::Di::TypeName<T>() + "'.");
    }
    template <class T>
    static T Unbox(std::any&& value) {
        return Unbox<T>(value);
    }
};

} // namespace Core::Keystash
