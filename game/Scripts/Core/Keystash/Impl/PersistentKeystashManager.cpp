/*
 * Maps the boxed keystash operations onto the static KeyValueStore, choosing the store accessor by
 * the exact type in the any or the type asked for. SetBoxed and GetBoxed must stay mirror images:
 * a type added to one needs the same representation in the other. Values the store has no accessor
 * for here, 64-bit integers and date-times, travel as text and are parsed on reading.
 */
#include "Scripts/Core/Keystash/Impl/PersistentKeystashManager.h"

#include "engine/store/KeyValueStore.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

using Engine::Store::KeyValueStore;

namespace Core::Keystash::Impl {
namespace {

/// The type's name without its namespaces, e.g. "double" or "vector<int, std::allocator<int> >".
std::string ShortTypeName(const std::type_info& type) {
    std::string name = Engine::Di::TypeName(type);
    size_t end = name.find('<');
    // Searches backwards from the first '<', so namespaces inside template arguments are not
    // mistaken for the type's own: "std::vector<int, std::allocator<int> >" loses only its leading
    // "std::". Without '<' the whole name is searched.
    size_t scope = name.rfind("::", end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

/// Decimal text to a 64-bit integer: optional sign, surrounding white space allowed.
std::int64_t ParseLong(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (first < last && isSpace(*first)) ++first;
    while (last > first && isSpace(last[-1])) --last;
    // from_chars accepts a minus but no plus, so the plus is skipped here. "+-5" and a lone "+"
    // keep theirs and are rejected below.
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("Value was either too large or too small for an Int64.");
    // from_chars stops at the first character that does not fit, so "12a" is caught by `end !=
    // last`. Empty or blank text is rejected as well.
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("The input string '" + text + "' was not in a correct format.");
    return value;
}

} // namespace

void PersistentKeystashManager::SetBoxed(const std::string& key, std::any value) {
    // An any keeps the exact type it was given, so a double is not narrowed to float but reaches
    // the throw.
    const std::type_info& type = value.type();
    if (type == typeid(int)) KeyValueStore::SetInt(key, std::any_cast<int>(value));
    else if (type == typeid(bool)) KeyValueStore::SetInt(key, std::any_cast<bool>(value) ? 1 : 0);
    else if (type == typeid(float)) KeyValueStore::SetFloat(key, std::any_cast<float>(value));
    else if (type == typeid(std::int64_t))
        KeyValueStore::SetString(key, std::to_string(std::any_cast<std::int64_t>(value)));
    else if (type == typeid(std::string)) KeyValueStore::SetString(key, std::any_cast<const std::string&>(value));
    else if (type == typeid(DateTime))
        KeyValueStore::SetString(key, std::any_cast<const DateTime&>(value).ToRoundTripString());
    else throw Engine::ArgumentNullException("Cannot store value with type + " + ShortTypeName(type) + " to Keystash");
}

std::any PersistentKeystashManager::GetBoxed(const std::string& key, const std::type_info& type) {
    // Tested before the type, so an absent key is reported even when the type is unsupported too.
    if (!KeyValueStore::HasKey(key)) throw Engine::ArgumentNullException("Keystash does not contain key " + key);
    if (type == typeid(int)) return KeyValueStore::GetInt(key);
    // Any int other than 1 reads as false, including 2.
    if (type == typeid(bool)) return KeyValueStore::GetInt(key) == 1;
    if (type == typeid(float)) return KeyValueStore::GetFloat(key);
    if (type == typeid(std::int64_t)) return ParseLong(KeyValueStore::GetString(key));
    if (type == typeid(std::string)) return KeyValueStore::GetString(key);
    if (type == typeid(DateTime)) return DateTime::Parse(KeyValueStore::GetString(key));
    throw Engine::ArgumentNullException("Cannot get value with type + " + ShortTypeName(type) + " by key " + key +
                                        " from Keystash");
}

std::any PersistentKeystashManager::GetBoxedOrDefault(const std::string& key, std::any defaultValue) {
    // The default's type selects the accessor. With the key absent the default returns unchecked,
    // so an unsupported type throws only once the key exists.
    return HasKey(key) ? GetBoxed(key, defaultValue.type()) : defaultValue;
}

bool PersistentKeystashManager::HasKey(const std::string& key) { return KeyValueStore::HasKey(key); }
void PersistentKeystashManager::DeleteKey(const std::string& key) { KeyValueStore::DeleteKey(key); }
void PersistentKeystashManager::DeleteAll() { KeyValueStore::DeleteAll(); }
void PersistentKeystashManager::Save() { KeyValueStore::Save(); }

} // namespace Core::Keystash::Impl
