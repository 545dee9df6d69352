#pragma once
// Pattern assets: configuration assets that each hold one shot pattern and hand out that same object
// every time, so every weapon listing an asset shares its pattern.
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"

#include "engine/scene/Asset.h"

namespace Core::Inventory::Items::Weapon {

class PatternDataSO : public Engine::Asset {
public:
    /// The asset's one shared pattern.
    virtual ShootPattern& GetPattern() = 0;
};

} // namespace Core::Inventory::Items::Weapon
