#pragma once
// Hit points of every living or destructible thing, with the two events others watch: OnDamage on
// every hit and OnDeath once per life.
#include "Scripts/Core/HealthSystem/DamageArgs.h"

#include "engine/core/Cancellation.h"
#include "engine/rx/IDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/Unit.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace Core::HealthSystem {

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual float MaxHealth() const = 0;
    virtual float CurrentHealth() const = 0;
    /// CurrentHealth / MaxHealth, unclamped.
    virtual float PercentHealth() const = 0;
    virtual bool IsDeath() const = 0;
    /// Fires once per life, after the OnDamage of the killing hit.
    virtual Engine::Rx::ReactiveCommand<>& OnDeath() = 0;
    /// Fires on every hit (also after death) and with an all-zero record when health is added.
    virtual Engine::Rx::ReactiveCommand<DamageArgs>& OnDamage() = 0;
    /// Takes args.Damage off (no clamp), fires OnDamage, then OnDeath if this hit brought it to 0 or less.
    virtual void DoDamage(const DamageArgs& args) = 0;
    /// Dies without changing the health value.
    virtual void ForceDeath() = 0;
    /// Sets the value, then dies if it is 0 or less.
    virtual void SetCurrentHealth(float amount) = 0;
    /// Alive again at MaxHealth × percent (dies again at once for a percent of 0 or less).
    virtual void Resurrect(float percent) = 0;
};

/// A designer-set health record. Copies carry the designer values only; each copy's owner calls Init.
class Health : public virtual IHealth, public Engine::Rx::IDisposable {
public:
    Health() = default;
    Health(float maxHealth, float currentHealth) : _maxHealth(maxHealth), _currentHealth(currentHealth) {}
    Health(const Health& other);
    Health& operator=(const Health& other);
    ~Health() override;

    /// Called by the owner when it is created: makes the two events and the cancellation of this
    /// health's async work, then OnInit. Leaves the health value and IsDeath as they are.
    void Init();

    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    float PercentHealth() const override { return _currentHealth / _maxHealth; }
    bool IsDeath() const override { return _isDeath; }
    /// Whether Init has run, so the events exist.
    bool IsInitialised() const { return _onDeath != nullptr; }
    /// Throws InvalidOperationException before Init.
    Engine::Rx::ReactiveCommand<>& OnDeath() override;
    /// Throws InvalidOperationException before Init.
    Engine::Rx::ReactiveCommand<DamageArgs>& OnDamage() override;
    void DoDamage(const DamageArgs& args) override;
    void ForceDeath() override;
    void SetCurrentHealth(float amount) override;
    void Resurrect(float percent) override;
    /// Ends both events and cancels the async work (it stops at its next wait); then OnDispose.
    void Dispose() override;

    static void Reflect(Engine::TypeBuilder<Health>& b);

protected:
    virtual void OnInit() {}
    virtual void OnDispose() {}
    /// Dies if the value is 0 or less and it is not dead yet.
    void NotifyDeath();
    /// Fires OnDamage (nothing before Init).
    void NotifyDamage(const DamageArgs& args);
    /// Cancelled by Dispose; a default token before Init.
    Engine::CancellationToken Token() const;
    /// Cancels the async work now (owners that end before disposing their health).
    void CancelAsyncWork();

    float _maxHealth = 100;
    float _currentHealth = 100;

private:
    std::shared_ptr<Engine::Rx::ReactiveCommand<>> _onDeath;
    std::shared_ptr<Engine::Rx::ReactiveCommand<DamageArgs>> _onDamage;
    std::shared_ptr<Engine::CancellationSource> _cts;
    bool _isDeath = false;
};

} // namespace Core::HealthSystem
