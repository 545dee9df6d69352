/*
 * Waits THROW_DELAY, switches the weapon's use on once, and switches it off when the use ends. A
 * spider adapter is also given a fresh target position on each tick.
 */
#include "Scripts/Core/Entity/Ai/AiItem/ThrowableAiItemContext.h"

#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"

namespace Core::Entity::Ai::AiItem {

using Inventory::Items::Weapon::Adapters::ThrowableSpiderAdapter;

ThrowableSpiderAdapter* ThrowableAiItemContext::SpiderAdapter() const {
    auto* weapon = _projectileWeaponContext.Get();
    return weapon ? dynamic_cast<ThrowableSpiderAdapter*>(weapon->WeaponAdapter.get()) : nullptr;
}

void ThrowableAiItemContext::OnUse(const std::shared_ptr<IAiTarget>&) {
    _elapsedTime = 0;
    _used = false;
    _throwableSpiderAdapter = SpiderAdapter() != nullptr;
}

void ThrowableAiItemContext::Tick(float deltaTime) {
    // Stands before the _used check so that aiming goes on after the throw has started, and so
    // that the tick that throws already has the current position.
    if (_throwableSpiderAdapter && _aiTarget)
        if (ThrowableSpiderAdapter* spider = SpiderAdapter())
            spider->SetTargetPosition(_aiTarget->PredictedLookAtPoint());
    if (_used) return;
    _elapsedTime += deltaTime;
    if (_elapsedTime < THROW_DELAY) return;
    if (auto* weapon = _projectileWeaponContext.Get()) weapon->Use(true);
    _used = true;
}

void ThrowableAiItemContext::OnEnd(bool) {
    if (auto* weapon = _projectileWeaponContext.Get()) weapon->Use(false);
}

} // namespace Core::Entity::Ai::AiItem
