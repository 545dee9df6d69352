/*
 * Turns the mangled names that typeid yields into readable ones through the C++ ABI's demangler.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine::Di {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter; on failure the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string TypeName(std::type_index type) { return Demangle(type.name()); }

} // namespace Engine::Di
