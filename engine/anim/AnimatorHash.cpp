#include "engine/anim/AnimatorHash.h"

#include <cstdint>

namespace Engine::Anim {

int StringToHash(std::string_view name) {
    constexpr std::uint32_t OFFSET_BASIS = 2166136261u;
    constexpr std::uint32_t PRIME = 16777619u;
    std::uint32_t hash = OFFSET_BASIS;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= PRIME;
    }
    // Two's-complement reinterpretation, so large hashes become negative ids as they do in the animator.
    return static_cast<int>(hash);
}

} // namespace Engine::Anim
