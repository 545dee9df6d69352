/*
 * Runs the shared fire loop: Update lowers the cooldown counter, FixedUpdate turns the fire flag
 * into ShootWithCd, and that calls Shoot once the counter allows it. Shoot looks up the aim
 * origin, adds spread and hands each projectile to the projectile service, then calls the derived
 * gun's OnShoot for effects. Inject must have supplied the service and ItemInit the origin
 * provider before a shot can leave; where one is lacking, an error is logged. The sound, animation
 * and spawn point helpers at the end serve derived guns.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"

#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <numbers>

namespace Core::Inventory::Items::Weapon {

namespace {
/// How close to world up (or down) the aim may come before the spread plane takes the origin's own up.
constexpr float STRAIGHT_UP_COSINE = 0.9999f;
} // namespace

// A new designer field must be added here as well as in Reflect, or copies keep its default.
// Members not listed start from their initialisers, so a copy needs its own Inject and ItemInit.
ProjectileWeaponContext::ProjectileWeaponContext(const ProjectileWeaponContext& other)
    : WeaponContext(other), _weaponData(other._weaponData), _spawnOffset(other._spawnOffset),
      _cooldown(other._cooldown), _inaccuracy(other._inaccuracy), _shootCount(other._shootCount),
      _bulletLifetime(other._bulletLifetime), _velocityRandomizeMlp(other._velocityRandomizeMlp) {}

void ProjectileWeaponContext::Inject(Engine::Di::IObjectResolver& resolver) {
    WeaponContext::Inject(resolver);
    _projectileService = resolver.TryResolve<Projectile::IProjectileService>();
}

void ProjectileWeaponContext::ItemInit(BaseInventory& inventory) {
    WeaponContext::ItemInit(inventory);
    _shootingOrigin = inventory.OriginProvider;
}

// The frame rate sets how finely the counter falls, while the check against it runs in physics
// steps.
void ProjectileWeaponContext::Update() { _currentCooldown -= Engine::Time::DeltaTime(); }

void ProjectileWeaponContext::FixedUpdate() {
    if (_shouldShoot) ShootWithCd();
}

void ProjectileWeaponContext::ShootWithCd() {
    // A counter of exactly 0 fires.
    if (_currentCooldown > 0) return;
    Shoot();
    // Assigned because the counter may be far below 0: after idling to -3, adding a cooldown of
    // 0.5 would leave -2.5 and let a shot out every physics step until it caught up. CoolDown is
    // virtual, so a derived gun can stretch the pause.
    _currentCooldown = CoolDown();
}

void ProjectileWeaponContext::Shoot() {
    for (int i = 0; i < _shootCount; ++i) {
        Engine::Transform* origin = AimOriginOrReport();
        // Ends the volley but not the trigger: OnShoot below still runs.
        if (!origin) break;
        CreateProjectile(origin->Position(), origin->Forward(), GetInaccuracy(*origin));
    }
    OnShoot();
}

Engine::Vector3 ProjectileWeaponContext::GetInaccuracy(const Engine::Transform& origin) const {
    const float angle = Engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    // The square root spreads points evenly over the disc. A random value of 0.25 gives radius
    // 0.5, so a quarter of the shots land within half the radius, which holds a quarter of the
    // area; without the root, half of them would crowd there.
    const float radius = std::sqrt(Engine::Random::Value());
    const Engine::Vector3 forward = origin.Forward();
    // LookRotation needs an up vector that is not parallel to forward. The limit of 0.9999 is
    // reached within about 0.8 degrees of vertical.
    const bool straightUp = std::abs(glm::dot(Engine::Math::Normalize(forward), Engine::Math::Up)) > STRAIGHT_UP_COSINE;
    const Engine::Quaternion across = Engine::Math::LookRotation(forward, straightUp ? origin.Up() : Engine::Math::Up);
    // With a unit forward, an `_inaccuracy` of 0.1 tilts a shot by at most about 5.7 degrees
    // (arctangent of 0.1).
    return across * Engine::Vector3(std::cos(angle) * radius, std::sin(angle) * radius, 0) * _inaccuracy;
}

Engine::Transform* ProjectileWeaponContext::GetOrigin() {
    Origins::BaseOriginProvider* provider = _shootingOrigin.Get();
    return provider ? provider->GetOrigin(AIM_ORIGIN, *this) : nullptr;
}

Engine::Transform* ProjectileWeaponContext::AimOriginOrReport() {
    Engine::Transform* origin = GetOrigin();
    if (!origin)
        ReportOnce(GetGameObject().Name() + " has no aim origin: its holder's inventory names no origin provider "
                                            "or the provider has none");
    return origin;
}

void ProjectileWeaponContext::CreateProjectile(const Engine::Vector3& position, const Engine::Vector3& direction,
                                               const Engine::Vector3& inaccuracy) {
    if (!_projectileService) {
        ReportOnce(GetGameObject().Name() + " has no projectile service: its template must set RequireInject");
        return;
    }
    _projectileService->CreateProjectile(
        Projectile::ProjectileCreationData(position, direction + inaccuracy, GetVelocity(), Owner(),
                                           _weaponData.ProjectileKey, _bulletLifetime, Engine::Vector3(0)));
}

float ProjectileWeaponContext::GetVelocity() const {
    // The jitter is added as a speed, not multiplied: Velocity 300 with a jitter of 10 gives 290
    // to 310.
    return _weaponData.Velocity + Engine::Random::Range(-_velocityRandomizeMlp, _velocityRandomizeMlp);
}

Engine::Vector3 ProjectileWeaponContext::SpawnPos() {
    Engine::Transform* origin = GetOrigin();
    // Falls back without logging, unlike AimOriginOrReport.
    if (!origin) return GetTransform().Position();
    return origin->Position() + origin->Rotation() * _spawnOffset;
}

void ProjectileWeaponContext::PlayShotSound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, float volume) {
    if (!clip || !AudioService()) return;
    Origins::BaseOriginProvider* provider = _shootingOrigin.Get();
    Engine::Transform* origin = provider ? provider->GetStaticOrigin() : nullptr;
    const Engine::Audio::SoundHandle sound = AudioService()->PlayNonQueue(clip);
    sound.SetSpatialBlend(1);
    // The position is read once, at the shot.
    sound.SetPosition(origin ? origin->Position() : GetTransform().Position());
    sound.SetVolume(volume);
}

void ProjectileWeaponContext::PlayShootAnimation() {
    // Hashed on the first call and then shared by all weapons.
    static const int shootId = Engine::Anim::StringToHash("Shoot");
    PlayAnim(shootId);
}

void ProjectileWeaponContext::ReportOnce(const std::string& message) {
    // One flag covers every message, so whichever problem comes first is the only one this weapon
    // logs.
    if (_reported) return;
    _reported = true;
    Engine::Log::Error(message);
}

void ProjectileWeaponContext::Reflect(Engine::TypeBuilder<ProjectileWeaponContext>& b) {
    b.Base<WeaponContext>()
        .Field("WeaponData", &ProjectileWeaponContext::_weaponData)
        .Field("_spawnOffset", &ProjectileWeaponContext::_spawnOffset)
        .Field("_cooldown", &ProjectileWeaponContext::_cooldown)
        .Field("_inaccuracy", &ProjectileWeaponContext::_inaccuracy)
        .Field("_shootCount", &ProjectileWeaponContext::_shootCount)
        .Field("_bulletLifetime", &ProjectileWeaponContext::_bulletLifetime)
        .Field("_velocityRandomizeMlp", &ProjectileWeaponContext::_velocityRandomizeMlp);
}

} // namespace Core::Inventory::Items::Weapon
