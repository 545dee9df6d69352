/*
 * Plays shot patterns as coroutines on top of the plain gun. Awake must run before the first
 * trigger, since it turns the assets into the list that Shoot tests and PlayPattern draws from. A
 * running pattern hands its elements to a callback, which brings each one back to FireElement to
 * become a projectile.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponBulletPatterns.h"

#include "Scripts/Utils/Util.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Inventory::Items::Weapon {

// The pattern list is not copied; Awake rebuilds it from the copied assets.
ProjectileWeaponBulletPatterns::ProjectileWeaponBulletPatterns(const ProjectileWeaponBulletPatterns& other)
    : SimpleProjectileWeaponContext(other), _patternsData(other._patternsData) {}

void ProjectileWeaponBulletPatterns::Awake() {
    SimpleProjectileWeaponContext::Awake();
    // Clearing first keeps a repeated call from listing patterns twice.
    _allPatterns.clear();
    for (const auto& asset : _patternsData)
        if (asset) _allPatterns.push_back(&asset->GetPattern());
}

void ProjectileWeaponBulletPatterns::Shoot() {
    if (_allPatterns.empty()) {
        ReportOnce(GetGameObject().Name() + " lists no patterns in _patternsData: it cannot fire");
        return;
    }
    PlayPattern(DestroyToken()).Forget();
}

Engine::Async::Task<void> ProjectileWeaponBulletPatterns::PlayPattern(Engine::CancellationToken token) {
    co_await Engine::Async::Delay(PATTERN_START_DELAY, token);
    ShootPattern* pattern = Utils::Util::GetRandom(_allPatterns);
    // The aim is looked up after the delay, and without one the routine ends before the pattern
    // starts.
    Engine::Transform* aim = AimOriginOrReport();
    if (!aim) co_return;
    // The arguments are named, not temporaries of the co_await: g++ 12 destroys such temporaries twice.
    const Engine::Handle<Engine::Transform> origin(aim);
    // The callback lives in this coroutine's frame, so it stays valid for as long as the pattern
    // is awaited.
    ShootPattern::ElementSink fire =
        [this](const ShootPattern::ProjectilePatternData& element) { FireElement(element); };
    co_await pattern->Shoot(origin, origin, token, fire);
    OnShoot();
}

void ProjectileWeaponBulletPatterns::FireElement(const ShootPattern::ProjectilePatternData& element) {
    // The aim is fetched for each element because it may vanish while the pattern runs; that
    // element is then dropped.
    Engine::Transform* aim = GetOrigin();
    if (!aim) return;
    CreateProjectile(element.Position, element.Dir, GetInaccuracy(*aim));
    if (element.ShouldEffect) OnShoot();
}

void ProjectileWeaponBulletPatterns::Check(const ProjectileWeaponBulletPatterns& weapon, Engine::ILoadContext& ctx) {
    if (weapon._patternsData.empty())
        Engine::FieldError(ctx, "_patternsData", "a pattern gun needs at least one pattern asset");
    // Each empty entry is reported by index: a gap in the middle of three is named
    // `_patternsData[1]`. Awake skips such entries, so the remaining patterns still play.
    for (std::size_t i = 0; i < weapon._patternsData.size(); ++i)
        if (!weapon._patternsData[i])
            Engine::FieldError(ctx, "_patternsData[" + std::to_string(i) + "]", "names no pattern asset");
}

void ProjectileWeaponBulletPatterns::Reflect(Engine::TypeBuilder<ProjectileWeaponBulletPatterns>& b) {
    b.Base<SimpleProjectileWeaponContext>().Field("_patternsData", &ProjectileWeaponBulletPatterns::_patternsData);
}

} // namespace Core::Inventory::Items::Weapon
