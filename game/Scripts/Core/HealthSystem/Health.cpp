/*
 * Keeps the hit points and turns their changes into damage and death events. Init creates the
 * events and the cancellation source; before it, changes to the value still count but nothing is
 * fired. Damage, direct sets and resurrection end in NotifyDeath, where the _isDeath flag limits
 * OnDeath to one firing until Resurrect clears it.
 */
#include "Scripts/Core/HealthSystem/Health.h"

#include "engine/core/Errors.h"
#include "engine/scene/FieldTraits.h"

namespace Core::HealthSystem {

// The events and cancellation source stay null in the copy. Sharing those pointers would let one
// health fire or cancel another's.
Health::Health(const Health& other)
    : IHealth(other), Engine::Rx::IDisposable(other), _maxHealth(other._maxHealth),
      _currentHealth(other._currentHealth), _isDeath(other._isDeath) {}

// The target keeps its own events and running work; only the values change.
Health& Health::operator=(const Health& other) {
    if (this != &other) {
        _maxHealth = other._maxHealth;
        _currentHealth = other._currentHealth;
        _isDeath = other._isDeath;
    }
    return *this;
}

Health::~Health() { CancelAsyncWork(); }

void Health::Init() {
    _onDeath = std::make_shared<Engine::Rx::ReactiveCommand<>>();
    _onDamage = std::make_shared<Engine::Rx::ReactiveCommand<DamageArgs>>();
    _cts = std::make_shared<Engine::CancellationSource>();
    OnInit();
}

Engine::Rx::ReactiveCommand<>& Health::OnDeath() {
    if (!_onDeath) throw Engine::InvalidOperationException("The health has not been initialised (Init)");
    return *_onDeath;
}

Engine::Rx::ReactiveCommand<DamageArgs>& Health::OnDamage() {
    if (!_onDamage) throw Engine::InvalidOperationException("The health has not been initialised (Init)");
    return *_onDamage;
}

void Health::DoDamage(const DamageArgs& args) {
    _currentHealth -= args.Damage;
    // Listeners of OnDamage see the reduced health while IsDeath is still false on the killing
    // hit.
    NotifyDamage(args);
    NotifyDeath();
}

void Health::ForceDeath() {
    if (_isDeath) return;
    _isDeath = true;
    if (_onDeath) _onDeath->Execute();
}

void Health::SetCurrentHealth(float amount) {
    _currentHealth = amount;
    NotifyDeath();
}

void Health::Resurrect(float percent) {
    // Cleared before NotifyDeath, which would otherwise return early and leave a percent of 0
    // alive.
    _isDeath = false;
    _currentHealth = _maxHealth * percent;
    NotifyDeath();
}

void Health::Dispose() {
    if (_onDeath) _onDeath->Dispose();
    if (_onDamage) _onDamage->Dispose();
    CancelAsyncWork();
    OnDispose();
}

void Health::NotifyDeath() {
    if (_currentHealth > 0 || _isDeath) return;
    // Set before firing, so a handler that deals more damage does not fire OnDeath a second time.
    _isDeath = true;
    if (_onDeath) _onDeath->Execute();
}

void Health::NotifyDamage(const DamageArgs& args) {
    if (_onDamage) _onDamage->Execute(args);
}

Engine::CancellationToken Health::Token() const { return _cts ? _cts->Token() : Engine::CancellationToken::None(); }

void Health::CancelAsyncWork() {
    // Dispose and the destructors may each get here; the check makes repeated calls do nothing.
    if (_cts && !_cts->IsCancellationRequested()) _cts->Cancel();
}

void Health::Reflect(Engine::TypeBuilder<Health>& b) {
    b.Field("_maxHealth", &Health::_maxHealth).Field("_currentHealth", &Health::_currentHealth);
}

} // namespace Core::HealthSystem
