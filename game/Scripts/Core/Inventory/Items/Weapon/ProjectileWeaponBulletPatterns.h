#pragma once
// The pattern gun: a plain gun whose trigger plays a shot pattern. Each trigger starts a routine and
// returns at once: 0.25 s of game time later it picks one of its patterns at random and fires each
// element the pattern produces from the element's own start and direction, with the spread of the aim
// origin of that moment, flashing for the elements that ask; when the pattern ends it flashes once more.
// The fire loop restarts the cooldown at the trigger, so a cooldown shorter than a pattern lets
// several routines run side by side. The routines end with the weapon's object.
// An empty `_patternsData` is a content error reported at load; at run time such a gun logs once and
// fires nothing.
#include "Scripts/Core/Inventory/Items/Weapon/PatternDataSO.h"
#include "Scripts/Core/Inventory/Items/Weapon/ShootPattern.h"
#include "Scripts/Core/Inventory/Items/Weapon/SimpleProjectileWeaponContext.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"

#include <memory>
#include <vector>

namespace Core::Inventory::Items::Weapon {

class ProjectileWeaponBulletPatterns : public SimpleProjectileWeaponContext {
public:
    /// Seconds of game time between a trigger and its pattern's start.
    static constexpr double PATTERN_START_DELAY = 0.25;

    ProjectileWeaponBulletPatterns() = default;
    ProjectileWeaponBulletPatterns(const ProjectileWeaponBulletPatterns& other);

    /// Builds the pattern list from the assets, in their order.
    void Awake() override;
    /// Starts a pattern routine and returns at once.
    void Shoot() override;

    /// The patterns a trigger chooses from.
    const std::vector<ShootPattern*>& AllPatterns() const { return _allPatterns; }

    /// Reports an empty `_patternsData` and entries that name no asset.
    static void Check(const ProjectileWeaponBulletPatterns& weapon, Engine::ILoadContext& ctx);
    static void Reflect(Engine::TypeBuilder<ProjectileWeaponBulletPatterns>& b);

private:
    Engine::Async::Task<void> PlayPattern(Engine::CancellationToken token);
    /// One element of a pattern: its projectile, and the shot effects when it asks.
    void FireElement(const ShootPattern::ProjectilePatternData& element);

    std::vector<std::shared_ptr<PatternDataSO>> _patternsData;
    /// Patterns of the assets above (which own them).
    std::vector<ShootPattern*> _allPatterns;
};

} // namespace Core::Inventory::Items::Weapon
