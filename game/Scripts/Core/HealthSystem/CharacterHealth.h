#pragma once
// The health of bodies and heads: hit points plus a blood level drained by timed bleeds, each bleed
// shown by its own effect from the owner's effect pool.
#include "Scripts/Core/HealthSystem/Health.h"

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class Transform;
}

namespace Core::Entity {
class LifeEntity;
}

namespace Core::HealthSystem {

class ILifeEntityHealth : public virtual IHealth {
public:
    virtual float CurrentBloodLevel() const = 0;
    /// Starts a bleed of args.BloodLossAmount per second for args.BloodLossTime seconds with its effect
    /// placed at `pos` facing `normal` under `attach`; nothing for a record without blood loss or once
    /// the blood level is below 0.
    virtual void StartBloodLoss(const DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                                Engine::Transform* attach) = 0;
    /// Adds up to MaxHealth and fires OnDamage with an all-zero record; IsDeath is not changed.
    virtual void AddHealth(float amount) = 0;
    /// AddHealth of that share of MaxHealth.
    virtual void AddHealthPercent(float percent) = 0;
};

class CharacterHealth : public Health, public ILifeEntityHealth {
public:
    CharacterHealth() = default;
    CharacterHealth(const CharacterHealth& other) = default;
    CharacterHealth& operator=(const CharacterHealth& other) = default;
    /// Running bleeds stop here, before the blood level they drain goes away.
    ~CharacterHealth() override;

    /// The owner whose effect pool shows the bleeds; set when the owner is created.
    void SetCharacterContext(Entity::LifeEntity* owner);
    float CurrentBloodLevel() const override { return _currentBloodLevel; }
    void StartBloodLoss(const DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                        Engine::Transform* attach) override;
    void AddHealth(float amount) override;
    void AddHealthPercent(float percent) override;
    /// Takes `amount` of blood; at 0 or less kills when the body dies from blood loss.
    void SpendBlood(float amount);

    /// Effect-pool name of the bleeding effect.
    std::string BloodLossParticleKey;

    static void Reflect(Engine::TypeBuilder<CharacterHealth>& b);

protected:
    /// Fills the blood level.
    void OnInit() override;

private:
    /// One bleed: rents its effect, drains the blood level every frame of game time until its time is up
    /// or the level reaches 0, then returns the effect. Cancelled (the health disposed, its owner going
    /// away) it returns the effect first and drains nothing more.
    Engine::Async::Task<void> Bleed(DamageArgs args, Engine::Vector3 pos, Engine::Vector3 normal,
                                    Engine::Handle<Engine::Transform> attach, Engine::CancellationToken token);
    /// Blood reached 0 or less: death when the body dies from blood loss.
    void CheckBloodDeath();

    bool _dieFromBloodLoss = true;
    float _maxBloodLevel = 100;
    float _currentBloodLevel = 100;
    Engine::Handle<Entity::LifeEntity> _lifeEntity;
};

} // namespace Core::HealthSystem
