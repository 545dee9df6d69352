/*
 * Holds one arc pattern by value and hands it out by reference through the base's GetPattern, so
 * callers of one asset share its settings and DeltaAngle.
 */
#pragma once
// The asset of one CircleShootPatter.
#include "Scripts/Core/Inventory/Items/Weapon/CircleShootPatter.h"
#include "Scripts/Core/Inventory/Items/Weapon/PatternDataSO.h"

#include "engine/scene/Reflection.h"

namespace Core::Inventory::Items::Weapon {

class CirclePatternData final : public PatternDataSO {
public:
    ShootPattern& GetPattern() override { return _pattern; }

    static void Reflect(Engine::TypeBuilder<CirclePatternData>& b);

private:
    CircleShootPatter _pattern;
};

} // namespace Core::Inventory::Items::Weapon
