#pragma once
// What a firearm (or an explosion's debris) fires: the muzzle speed and the projectile pool key.
#include "engine/scene/Reflection.h"

#include <string>

namespace Core::Inventory::Items::Weapon {

struct ProjectileWeaponData {
    /// Muzzle speed in m/s.
    float Velocity = 0;
    /// Pool key of the projectile view in the factory table.
    std::string ProjectileKey;

    static void Reflect(Engine::TypeBuilder<ProjectileWeaponData>& b);
};

} // namespace Core::Inventory::Items::Weapon
