#pragma once
// Which kind of living entity a target is; sensors and AI tasks filter candidates bitwise with it.
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Core::Entity::Ai {

enum class Faction : std::int32_t { None = 0, Shooter = 2, Heads = 4, All = 7 };

constexpr Faction operator|(Faction a, Faction b) {
    return static_cast<Faction>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr Faction operator&(Faction a, Faction b) {
    return static_cast<Faction>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// Whether `faction` shares a flag with `filter`.
constexpr bool Matches(Faction faction, Faction filter) { return (faction & filter) != Faction::None; }

} // namespace Core::Entity::Ai

template <>
struct Engine::EnumNames<Core::Entity::Ai::Faction> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Entity::Ai::Faction>> Values() {
        using F = Core::Entity::Ai::Faction;
        return {{"None", F::None}, {"Shooter", F::Shooter}, {"Heads", F::Heads}, {"All", F::All}};
    }
};
