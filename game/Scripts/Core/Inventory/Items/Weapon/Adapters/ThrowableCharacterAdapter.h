#pragma once
// The throw of a humanoid body: a body animation (third person) or the first-person toss (first
// person) releases the object at its trigger or event; without it nothing is thrown and no quantity is
// used. While one throw animation runs, further throws are dropped, not queued. It aims at the
// crosshair whoever holds the weapon.
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableAdapter.h"

#include "engine/async/Task.h"
#include "engine/scene/Object.h"

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Inventory::Items::Weapon::Adapters {

class ThrowableCharacterAdapter final : public ThrowableAdapter {
public:
    /// Farthest the target lies from the crosshair ray's start, metres.
    static constexpr float MAX_TARGET_DISTANCE = 25;
    /// How far a hit on a ceiling (normal pointing down) lowers the target, per unit of the normal's y.
    static constexpr float CEILING_DROP = 1.5f;

    /// `character` is the holder when it is a body, else null.
    ThrowableCharacterAdapter(ThrowableWeaponContext& context, Entity::Characters::CharacterContext* character);

    /// The third-person routine in the third-person view, else the first-person one (fire-and-forget).
    void Throw() override;
    /// The held model (third person) or the camera brain (first person), plus the body's forward; none
    /// without a body, without a model in the view (third person) or without a camera brain.
    std::optional<Engine::Vector3> GetSpawnOriginPos() override;
    /// The crosshair hit, no farther than MAX_TARGET_DISTANCE from the ray's start, lowered below a ceiling.
    Engine::Vector3 GetTargetPosition() override;
    /// The target for a crosshair ray from `rayStart` that hit `hitPoint` with `hitNormal`.
    static Engine::Vector3 TargetFor(const Engine::Vector3& rayStart, const Engine::Vector3& hitPoint,
                                     const Engine::Vector3& hitNormal);

    /// A throw animation is running.
    bool InAttack() const { return _inAttack; }

private:
    Engine::Async::Task<void> ThirdPersonThrow();
    Engine::Async::Task<void> FirstPersonThrow();

    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
    bool _inAttack = false;
};

} // namespace Core::Inventory::Items::Weapon::Adapters
