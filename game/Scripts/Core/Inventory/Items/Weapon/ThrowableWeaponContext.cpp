/*
 * Turns a held use button into timed throws along a computed arc. Use switches a timer that Update
 * ticks; the timer calls Throw, which hands over to the holder's strategy, and ThrowObject makes
 * the object, plays the sound and counts the unit. Creation builds the timer and ItemInit supplies
 * the strategy, so both must have run before a use can throw.
 */
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableCharacterAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableSpiderAdapter.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"

#include <algorithm>
#include <cmath>

namespace Core::Inventory::Items::Weapon {

using Entity::Characters::CharacterContext;

// Fields are copied by hand, so a new designer field must be added here or copies lose it. The
// timer stays behind because its action captures the source's this pointer.
ThrowableWeaponContext::ThrowableWeaponContext(const ThrowableWeaponContext& other)
    : WeaponContextWithAdapter(other), WeaponData(other.WeaponData), _attackDelay(other._attackDelay),
      _inaccuracy(other._inaccuracy), _throwAnimation(other._throwAnimation), _animTriggerTime(other._animTriggerTime),
      _throwSound(other._throwSound) {}

ThrowableWeaponContext::~ThrowableWeaponContext() = default;

void ThrowableWeaponContext::Inject(Engine::Di::IObjectResolver& resolver) {
    WeaponContextWithAdapter::Inject(resolver);
    ThrowableFactory = resolver.TryResolve<Factory::IThrowableFactory>();
    _rayCastService = resolver.TryResolve<Services::IRayCastService>();
}

void ThrowableWeaponContext::OnCreated(Engine::Di::IObjectResolver& resolver) {
    WeaponContextWithAdapter::OnCreated(resolver);
    TimerAction = std::make_unique<Actions::SimpleTimerAction>(_attackDelay);
    TimerAction->SetAction([this] { Throw(); });
}

// The base call picks the strategy before ShootingOrigin is assigned, so a strategy must read the
// origin when it throws, not in its constructor.
void ThrowableWeaponContext::ItemInit(BaseInventory& inventory) {
    WeaponContextWithAdapter::ItemInit(inventory);
    ShootingOrigin = inventory.OriginProvider;
}

std::unique_ptr<Adapters::ThrowableAdapter>
ThrowableWeaponContext::TryGetWeaponAdapter(Entity::EntityContext* owner,
                                            Entity::Characters::Adapters::IEntityAdapter*) {
    // A null owner fails both casts and gets no strategy, as does a holder that is neither a
    // character nor a spider head.
    if (auto* body = dynamic_cast<CharacterContext*>(owner))
        return std::make_unique<Adapters::ThrowableCharacterAdapter>(*this, body);
    if (dynamic_cast<Entity::Head::SpiderHeadContext*>(owner))
        return std::make_unique<Adapters::ThrowableSpiderAdapter>(*this);
    return nullptr;
}

void ThrowableWeaponContext::Update() {
    if (TimerAction) TimerAction->Tick(Engine::Time::DeltaTime());
}

void ThrowableWeaponContext::Use(bool state) {
    if (TimerAction) TimerAction->CanUse(state);
}

void ThrowableWeaponContext::Throw() {
    if (WeaponAdapter) WeaponAdapter->Throw();
}

// QuantityChange comes last because it may take this item out of its inventory, while making the
// object still needs the owner.
void ThrowableWeaponContext::ThrowObject() {
    CreateItem();
    OnShoot();
    QuantityChange();
}

ThrowableEntity* ThrowableWeaponContext::CreateItem() {
    if (!ThrowableFactory) return nullptr;
    std::optional<Factory::ThrowableCreationData> data = GetItemData();
    if (!data) return nullptr;
    return ThrowableFactory->CreateObject(*data);
}

void ThrowableWeaponContext::OnShoot() {
    if (!_throwSound || !WeaponAdapter) return;
    if (std::optional<Engine::Vector3> point = WeaponAdapter->GetSpawnOriginPos())
        Engine::Audio::AudioSystem::PlayOneShot(_throwSound, *point, 1, 1);
}

void ThrowableWeaponContext::QuantityChange() {
    if (!HasQuantity) return;
    SetCurrentQuantity(CurrentQuantity() - 1);
    // With 2 units a throw leaves 1 and the item stays; with 1 it leaves 0 and a character's
    // inventory removes it.
    if (CurrentQuantity() > 0) return;
    if (auto* body = dynamic_cast<CharacterContext*>(Owner()))
        if (BaseInventory* inventory = body->Inventory.Get()) inventory->RemoveItem(ItemId);
}

Engine::Vector3 ThrowableWeaponContext::GetInaccuracy() const {
    // Rejection sampling keeps the points uniform over the ball.
    for (;;) {
        // Points come from a cube of volume 8 and are kept inside the unit ball of volume about
        // 4.19, so roughly 52% pass and the loop averages 1.9 draws.
        const Engine::Vector3 p(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                Engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1) return p * _inaccuracy;
    }
}

std::optional<Factory::ThrowableCreationData> ThrowableWeaponContext::GetItemData() {
    if (!WeaponAdapter) return std::nullopt;
    const Engine::Vector3 target = WeaponAdapter->GetTargetPosition();
    const std::optional<Engine::Vector3> start = WeaponAdapter->GetSpawnOriginPos();
    if (!start) return std::nullopt;
    const Engine::Vector3 launch = Calc(*start, target);
    const float speed = glm::length(launch);
    // Calc's upward speed is at least sqrt(2 * 9.81 * 1), about 4.43, so ordinary positions take
    // the division; the guard only keeps it away from zero.
    const Engine::Vector3 direction = speed > MIN_SPEED ? launch / speed : Engine::Vector3(0);
    return Factory::ThrowableCreationData(*start, direction, speed, Owner(), WeaponData.ThrowableKey,
                                          Engine::Vector3(0));
}

Engine::Vector3 ThrowableWeaponContext::Calc(const Engine::Vector3& start, const Engine::Vector3& target) {
    // The added height keeps both square roots above zero and the flight time nonzero, even for a
    // target straight overhead. From (0, 1, 0) to (6, 0, 0) the apex is 2, up is 4.43, the flight
    // lasts 0.45 + 0.64 = 1.09 s and the result is about (5.5, 4.43, 0).
    const float apex = std::max(start.y, target.y) + APEX_HEIGHT;
    const float up = std::sqrt(2 * GRAVITY * (apex - start.y));
    const float flightTime = up / GRAVITY + std::sqrt(2 * (apex - target.y) / GRAVITY);
    return {(target.x - start.x) / flightTime, up, (target.z - start.z) / flightTime};
}

void ThrowableWeaponContext::Check(const ThrowableWeaponContext& weapon, Engine::ILoadContext& ctx) {
    // The delay defaults to 0, so a template that leaves it out is reported.
    Engine::CheckPositive(ctx, "_attackDelay", weapon._attackDelay);
}

void ThrowableWeaponContext::Reflect(Engine::TypeBuilder<ThrowableWeaponContext>& b) {
    b.Base<WeaponContext>()
        .Field("WeaponData", &ThrowableWeaponContext::WeaponData)
        .Field("_attackDelay", &ThrowableWeaponContext::_attackDelay)
        .Field("_inaccuracy", &ThrowableWeaponContext::_inaccuracy)
        .Field("_throwAnimation", &ThrowableWeaponContext::_throwAnimation)
        .Field("_animTriggerTime", &ThrowableWeaponContext::_animTriggerTime)
        .Field("_throwSound", &ThrowableWeaponContext::_throwSound);
}

} // namespace Core::Inventory::Items::Weapon
