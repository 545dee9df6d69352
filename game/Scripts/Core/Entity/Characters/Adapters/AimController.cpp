/*
 * Turns aim requests into switching a rig on or off and reports through two reactive values. Each
 * body the adapter announces replaces the rig being followed, and a null body leaves none. A
 * request goes from SetAimState to the rig, and the rig's completion event comes back into the
 * IsAiming value. Init has to run before either value exists.
 */
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "engine/scene/FieldTraits.h"

#include "engine/core/Errors.h"
#include "engine/rx/AddTo.h"

namespace Core::Entity::Characters::Adapters {

void AimController::Init(BaseCharacterAdapter* adapter) {
    if (!adapter) throw Engine::ArgumentNullException("adapter");
    _adapter = adapter;
    _isAiming = std::make_shared<Engine::Rx::ReactiveProperty<bool>>(false);
    _targetAiming = std::make_shared<Engine::Rx::ReactiveProperty<AimStatus>>(AimStatus{AimState::Default});
    Engine::Rx::AddTo(_isAiming, DestroyToken());
    Engine::Rx::AddTo(_targetAiming, DestroyToken());
    if (auto* changed = adapter->ContextChanged())
        Engine::Rx::AddTo(changed->Subscribe([this](CharacterContext* body) { OnChange(body); }), DestroyToken());
}

void AimController::OnChange(CharacterContext* body) {
    // Whatever comes next, the handler on the previous rig must stop reporting.
    _rigSubscription.reset();
    _aimRig.reset();
    if (!body) return;
    AnimationRigging::IRigProvider* provider = body->RigProvider();
    if (!provider) return;
    const auto& rigs = provider->Rigs();
    auto found = rigs.find(AIM_RIG);
    if (found == rigs.end() || !found->second) return;
    _aimRig = found->second;
    // The handler captures `this` but holds only a weak reference to this flag, so it also falls
    // silent when the component itself is gone and a rig still lists it.
    _rigSubscription = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = _rigSubscription;
    _aimRig->OnComplete.Add([this, alive](bool value) {
        if (alive.lock()) OnCompleteAim(value);
    });
}

void AimController::OnCompleteAim(bool value) {
    if (_isAiming) _isAiming->SetValue(value);
}

void AimController::SetAimState(AimState state) {
    // Without a rig the request is dropped, not queued: CurrState and TargetAim keep their earlier
    // values, and a body bound later does not replay it.
    if (!_aimRig) return;
    _currState = state;
    if (_targetAiming) _targetAiming->SetValue(AimStatus{state});
    if (state == AimState::Default) _aimRig->DisableRig();
    else _aimRig->EnableRig();
}

void AimController::Reflect(Engine::TypeBuilder<AimController>& b) {}

} // namespace Core::Entity::Characters::Adapters
