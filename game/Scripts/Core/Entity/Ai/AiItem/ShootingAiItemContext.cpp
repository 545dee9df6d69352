/*
 * Counts a use's time up to FIRE_DELAY and raises the weapon's shoot status once; the end of the
 * use lowers it, even when the delay was not reached.
 */
#include "Scripts/Core/Entity/Ai/AiItem/ShootingAiItemContext.h"

namespace Core::Entity::Ai::AiItem {

void ShootingAiItemContext::OnUse(const std::shared_ptr<IAiTarget>&) {
    _elapsedTime = 0;
    _used = false;
}

void ShootingAiItemContext::Tick(float deltaTime) {
    if (_used) return;
    _elapsedTime += deltaTime;
    if (_elapsedTime < FIRE_DELAY) return;
    if (auto* weapon = _projectileWeaponContext.Get()) weapon->SetShootStatus(true);
    _used = true;
}

void ShootingAiItemContext::OnEnd(bool) {
    if (auto* weapon = _projectileWeaponContext.Get()) weapon->SetShootStatus(false);
}

} // namespace Core::Entity::Ai::AiItem
