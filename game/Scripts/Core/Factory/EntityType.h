#pragma once
// The kind of an entry of the factory table: it decides which keyed factory also takes the entry
// (the object factory takes every entry).
#include "engine/scene/Reflection.h"

#include <utility>
#include <vector>

namespace Core::Factory {

enum class EntityType { Character = 0, Object = 1, Projectile = 2, Throwable = 3, InventoryItem = 4 };

} // namespace Core::Factory

template <>
struct Engine::EnumNames<Core::Factory::EntityType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Factory::EntityType>> Values() {
        using Core::Factory::EntityType;
        return {{"Character", EntityType::Character},
                {"Object", EntityType::Object},
                {"Projectile", EntityType::Projectile},
                {"Throwable", EntityType::Throwable},
                {"InventoryItem", EntityType::InventoryItem}};
    }
};
