/*
 * Turns blood loss into damage over time on top of the hit points kept by Health. StartBloodLoss
 * filters the record and starts a Bleed coroutine, which rents an effect through the owner, lowers
 * the shared blood level frame by frame and hands the effect back. Bleeds that overlap drain the
 * same level, so their rates add up. SetCharacterContext must come before a bleed, since without
 * an owner Bleed ends at once.
 */
#include "Scripts/Core/HealthSystem/CharacterHealth.h"

#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "engine/scene/FieldTraits.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Core::HealthSystem {

CharacterHealth::~CharacterHealth() { CancelAsyncWork(); }

void CharacterHealth::SetCharacterContext(Entity::LifeEntity* owner) { _lifeEntity = owner; }

// Runs from Init, so the level starts from the configured maximum and not from the field's
// default.
void CharacterHealth::OnInit() { _currentBloodLevel = _maxBloodLevel; }

void CharacterHealth::StartBloodLoss(const DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                                     Engine::Transform* attach) {
    if (args.BloodLossAmount <= 0 || args.BloodLossTime <= 0 || _currentBloodLevel < 0) return;
    Bleed(args, pos, normal, attach, Token()).Forget();
}

void CharacterHealth::AddHealth(float amount) {
    _currentHealth = std::min(_currentHealth + amount, _maxHealth);
    NotifyDamage(DamageArgs{});
}

// The share is a fraction: 0.25 with a maximum of 200 adds 50.
void CharacterHealth::AddHealthPercent(float percent) { AddHealth(_maxHealth * percent); }

void CharacterHealth::SpendBlood(float amount) {
    _currentBloodLevel -= amount;
    CheckBloodDeath();
}

void CharacterHealth::CheckBloodDeath() {
    if (_currentBloodLevel > 0 || !_dieFromBloodLoss) return;
    // NotifyDeath returns while health is above 0, so the hit points are zeroed first. OnDamage
    // does not fire for this death.
    _currentHealth = 0;
    NotifyDeath();
}

// The record and vectors are taken by value because the coroutine outlives the call that started
// it.
Engine::Async::Task<void> CharacterHealth::Bleed(DamageArgs args, Engine::Vector3 pos, Engine::Vector3 normal,
                                                 Engine::Handle<Engine::Transform> attach,
                                                 Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    Entity::LifeEntity* owner = _lifeEntity.Get();
    std::shared_ptr<Factory::VFXFactory::IVFXFactory> factory = owner ? owner->VFXFactory() : nullptr;
    if (!factory) co_return;
    // Copied to a local, like the factory pointer, so the cancelled path can release the effect
    // without reading this object.
    const std::string key = BloodLossParticleKey;
    ::VFXData::VFXContext* rented = nullptr;
    if (!factory->TryGetParticle(key, rented)) co_return;
    rented->Attach(pos, normal, attach.Get());
    rented->Play();
    const Engine::Handle<::VFXData::VFXContext> effect = rented;

    float remaining = args.BloodLossTime;
    try {
        while (true) {
            if (remaining <= 0) break;
            // Time is charged before the wait and blood after it. With steady frames of 0.25 s, a
            // time of 1 and an amount of 8, four passes drain 2 each, 8 in total.
            remaining -= Engine::Time::DeltaTime();
            co_await Engine::Async::NextFrame(token);
            _currentBloodLevel -= args.BloodLossAmount * Engine::Time::DeltaTime();
            CheckBloodDeath();
            if (_currentBloodLevel <= 0) break;
        }
    } catch (const Engine::OperationCanceledException&) {
        // The health was disposed (its owner is going away): give the effect back, drain nothing more.
        // Only locals are touched here; the health itself may be ending.
        factory->Release(key, effect.Get());
        co_return;
    }
    factory->Release(key, effect.Get());
}

void CharacterHealth::Reflect(Engine::TypeBuilder<CharacterHealth>& b) {
    b.Base<Health>()
        .Field("_dieFromBloodLoss", &CharacterHealth::_dieFromBloodLoss)
        .Field("_maxBloodLevel", &CharacterHealth::_maxBloodLevel)
        .Field("BloodLossParticleKey", &CharacterHealth::BloodLossParticleKey);
}

} // namespace Core::HealthSystem
