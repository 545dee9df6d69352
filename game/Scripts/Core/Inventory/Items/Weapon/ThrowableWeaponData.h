#pragma once
// What a throwing weapon throws, set in its template.
#include "engine/scene/Reflection.h"

#include <string>

namespace Core::Inventory::Items::Weapon {

struct ThrowableWeaponData {
    /// Designer-set; not read (the throw's arc sets the speed).
    float Velocity = 0;
    /// The throwable-factory key of the thrown object.
    std::string ThrowableKey;

    /// An empty key is a content error naming the field.
    static void Check(const ThrowableWeaponData& data, Engine::ILoadContext& ctx);
    static void Reflect(Engine::TypeBuilder<ThrowableWeaponData>& b);
};

} // namespace Core::Inventory::Items::Weapon
