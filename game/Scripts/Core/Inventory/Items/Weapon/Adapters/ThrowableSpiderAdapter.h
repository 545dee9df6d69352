#pragma once
// The throw of a spider head: at once, no animation, from its origin named "gun" towards the point its
// AI keeps writing.
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableAdapter.h"

namespace Core::Inventory::Items::Weapon::Adapters {

class ThrowableSpiderAdapter final : public ThrowableAdapter {
public:
    /// The head's origin the throws start from.
    static constexpr const char* GUN_ORIGIN = "gun";

    using ThrowableAdapter::ThrowableAdapter;

    /// CreateItem, OnShoot and QuantityChange now.
    void Throw() override;
    /// The "gun" origin's position plus its forward; none when the holder has no origin provider.
    std::optional<Engine::Vector3> GetSpawnOriginPos() override;
    Engine::Vector3 GetTargetPosition() override { return _targetPosition; }
    /// The world point to throw at (the AI writes it every tick).
    void SetTargetPosition(const Engine::Vector3& position) { _targetPosition = position; }

private:
    Engine::Vector3 _targetPosition{0};
};

} // namespace Core::Inventory::Items::Weapon::Adapters
