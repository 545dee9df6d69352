/*
 * Wraps a burst pattern as a data asset. GetPattern returns a reference to the embedded pattern,
 * so callers share one instance and must not outlive the asset.
 */
#pragma once
// The asset of one BurstShootPattern.
#include "Scripts/Core/Inventory/Items/Weapon/BurstShootPattern.h"
#include "Scripts/Core/Inventory/Items/Weapon/PatternDataSO.h"

#include "engine/scene/Reflection.h"

namespace Core::Inventory::Items::Weapon {

class BurstPatternData final : public PatternDataSO {
public:
    ShootPattern& GetPattern() override { return _pattern; }

    static void Reflect(Engine::TypeBuilder<BurstPatternData>& b);

private:
    BurstShootPattern _pattern;
};

} // namespace Core::Inventory::Items::Weapon
