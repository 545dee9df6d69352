#pragma once
// What a firearm (or an explosive's debris) fires: the muzzle speed and the projectile pool key.
#include "engine/scene/Reflection.h"

#include <string>

namespace Core::Inventory::Items::Weapon {

struct ProjectileWeaponData {
    /// Muzzle speed, m/s.
    float Velocity = 0;
    /// Projectile factory key of the bullet's view.
    std::string ProjectileKey;

    static void Reflect(Engine::TypeBuilder<ProjectileWeaponData>& b);
};

} // namespace Core::Inventory::Items::Weapon
