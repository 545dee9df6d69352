/*
 * Stores a shape pattern by value and lends it out through the general PatternDataSO interface.
 */
#pragma once
// The asset of one ShapeShootPattern.
#include "Scripts/Core/Inventory/Items/Weapon/ShapeShootPattern.h"
#include "Scripts/Core/Inventory/Items/Weapon/PatternDataSO.h"

#include "engine/scene/Reflection.h"

namespace Core::Inventory::Items::Weapon {

class ShapePatternData final : public PatternDataSO {
public:
    // Refers to the asset's own member, so it is valid only while the asset lives.
    ShootPattern& GetPattern() override { return _pattern; }

    static void Reflect(Engine::TypeBuilder<ShapePatternData>& b);

private:
    ShapeShootPattern _pattern;
};

} // namespace Core::Inventory::Items::Weapon
