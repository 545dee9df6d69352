/*
 * Spawns entities at a named origin and pushes them off with an impulse. Activate does the work at
 * once and can report each entity to a listener; ActivateWithCd wraps it in a cooldown that Update
 * counts down. The object factory comes from Inject and the origin provider from ItemInit, and
 * without either nothing is spawned.
 */
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpawnEntityListener.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"

#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Core::Inventory::Items::Weapon {

// The factory, origin provider and running cooldown are not copied, so a copy needs its own Inject
// and ItemInit.
SpawnLifeEntityWeaponContext::SpawnLifeEntityWeaponContext(const SpawnLifeEntityWeaponContext& other)
    : WeaponContext(other), SpawnId(other.SpawnId), OriginId(other.OriginId), Cooldown(other.Cooldown),
      SpawnCount(other.SpawnCount), SpawnForce(other.SpawnForce) {}

void SpawnLifeEntityWeaponContext::Inject(Engine::Di::IObjectResolver& resolver) {
    WeaponContext::Inject(resolver);
    _objectFactory = resolver.TryResolve<Factory::IObjectFactory>();
}

void SpawnLifeEntityWeaponContext::ItemInit(BaseInventory& inventory) {
    WeaponContext::ItemInit(inventory);
    ShootingOrigin = inventory.OriginProvider;
}

void SpawnLifeEntityWeaponContext::Update() { _currentCooldown -= Engine::Time::DeltaTime(); }

// Ignores the cooldown and leaves it unchanged; `listener` may be null.
void SpawnLifeEntityWeaponContext::Activate(ISpawnEntityListener* listener) {
    if (!_objectFactory) return;
    for (int i = 0; i < SpawnCount; ++i) {
        Origins::BaseOriginProvider* origins = ShootingOrigin.Get();
        Engine::Transform* origin = origins ? origins->GetOrigin(OriginId) : nullptr;
        // A lost origin ends the whole batch, whereas a failed creation below skips just that
        // entity.
        if (!origin) return;
        Entity::EntityContext* entity =
            _objectFactory->CreateObject(SpawnId, origin->Position(), Engine::Math::Identity());
        if (!entity) continue;
        // The body is optional. An impulse changes speed by force over mass: 10 on a mass of 2
        // adds 5. It is applied before the listener hears of the entity.
        if (auto* body = entity->GetGameObject().GetComponent<Engine::Physics::Rigidbody>())
            body->AddForce(SpawnForce, Engine::Physics::ForceMode::Impulse);
        if (listener) listener->OnEntitySpawned(entity);
    }
}

void SpawnLifeEntityWeaponContext::ActivateWithCd() {
    if (_currentCooldown > 0) return;
    Activate(nullptr);
    // Restarts even if Activate spawned nothing.
    _currentCooldown = Cooldown;
}

void SpawnLifeEntityWeaponContext::Check(const SpawnLifeEntityWeaponContext& weapon, Engine::ILoadContext& ctx) {
    if (weapon.SpawnId.empty()) Engine::FieldError(ctx, "SpawnId", "names no object to spawn");
    // A count of 0 passes and makes Activate spawn nothing.
    if (weapon.SpawnCount < 0) Engine::FieldError(ctx, "SpawnCount", "is below 0");
}

void SpawnLifeEntityWeaponContext::Reflect(Engine::TypeBuilder<SpawnLifeEntityWeaponContext>& b) {
    b.Base<WeaponContext>()
        .Field("SpawnId", &SpawnLifeEntityWeaponContext::SpawnId)
        .Field("OriginId", &SpawnLifeEntityWeaponContext::OriginId)
        .Field("Cooldown", &SpawnLifeEntityWeaponContext::Cooldown)
        .Field("SpawnCount", &SpawnLifeEntityWeaponContext::SpawnCount)
        .Field("SpawnForce", &SpawnLifeEntityWeaponContext::SpawnForce);
}

} // namespace Core::Inventory::Items::Weapon
