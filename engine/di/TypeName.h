#pragma once
// Readable C++ type names for error messages and log lines.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine::Di {

/// The demangled name of `type`, e.g. "Game::Services::AudioService".
std::string TypeName(const std::type_info& type);
/// The same for a type kept as an index.
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Engine::Di
