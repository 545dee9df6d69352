/*
 * Answers typed reads from an ordered map of boxed values without converting them. A stored value
 * goes back as it is, and the base class's unboxing decides whether its type fits the request.
 */
#include "Scripts/Core/Keystash/Impl/InMemoryKeystashManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdint>

namespace Core::Keystash::Impl {
namespace {

/// The value's text; a value of a type without one reads as its type's name.
std::string ValueText(const std::any& value) {
    // The match is on the exact type, so anything outside this list, even another integer type,
    // prints its type name.
    const std::type_info& type = value.type();
    if (type == typeid(int)) return std::to_string(std::any_cast<int>(value));
    if (type == typeid(bool)) return std::any_cast<bool>(value) ? "true" : "false";
    if (type == typeid(float)) return fmt::format("{}", std::any_cast<float>(value));
    if (type == typeid(double)) return fmt::format("{}", std::any_cast<double>(value));
    if (type == typeid(std::int64_t)) return std::to_string(std::any_cast<std::int64_t>(value));
    if (type == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (type == typeid(DateTime)) return std::any_cast<const DateTime&>(value).ToRoundTripString();
    return Engine::Di::TypeName(type);
}

} // namespace

std::any InMemoryKeystashManager::GetBoxed(const std::string& key, const std::type_info&) {
    auto it = _values.find(key);
    // The empty any tells GetValue to return T{}.
    return it == _values.end() ? std::any() : it->second;
}

std::any InMemoryKeystashManager::GetBoxedOrDefault(const std::string& key, std::any defaultValue) {
    auto it = _values.find(key);
    // The stored type is not compared with the default's, so a mismatch surfaces as an exception
    // in Unbox.
    return it == _values.end() ? defaultValue : it->second;
}

void InMemoryKeystashManager::Save() {
    std::string line;
    for (const auto& [key, value] : _values) {
        // Empty only before the first entry, since each entry adds at least "=".
        if (!line.empty()) line += ';';
        line += key + "=" + ValueText(value);
    }
    Engine::Log::Debug(line);
}

} // namespace Core::Keystash::Impl
