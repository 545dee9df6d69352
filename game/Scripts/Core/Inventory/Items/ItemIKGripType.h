#pragma once
// How many hand grips a held item binds to the rigs "firstGrip" and "secondGrip".
#include "engine/scene/Reflection.h"

#include <utility>
#include <vector>

namespace Core::Inventory::Items {

enum class ItemIKGripType { None = 0, OneBone = 1, TwoBones = 2 };

} // namespace Core::Inventory::Items

template <>
struct Engine::EnumNames<Core::Inventory::Items::ItemIKGripType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Inventory::Items::ItemIKGripType>> Values() {
        using G = Core::Inventory::Items::ItemIKGripType;
        return {{"None", G::None}, {"OneBone", G::OneBone}, {"TwoBones", G::TwoBones}};
    }
};
