/*
 * Builds one shot from the two transforms as they stand now and passes it to the sink before
 * returning.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"

namespace Core::Inventory::Items::Weapon {

bool ShootPattern::MakeElement(const Engine::Handle<Engine::Transform>& origin,
                               const Engine::Handle<Engine::Transform>& tDir, const Engine::Vector3& localOffset,
                               bool shouldEffect, const ElementSink& onElement) {
    const Engine::Transform* from = origin.Get();
    const Engine::Transform* along = tDir.Get();
    if (!from || !along) return false;
    // Only rotation and position are applied, so the origin's scale does not stretch the offset. A
    // zero offset starts at the origin itself.
    onElement(ProjectilePatternData(from->Position() + from->Rotation() * localOffset, along->Forward(), shouldEffect));
    return true;
}

} // namespace Core::Inventory::Items::Weapon
