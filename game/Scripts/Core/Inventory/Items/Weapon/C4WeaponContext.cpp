/*
 * Runs a weapon whose thrown charges are set off later by a detonator. CreateItem records each
 * charge with a subscription that drops it from _explosions when it is destroyed; ExplodeRemote
 * plays a detonate animation and, at its trigger, Explode sets off what is still tracked. The
 * weapon stays in the inventory at quantity zero while charges are out, and leaves after
 * detonation. A second model, shown beside the main one, follows the quantity and the view mode.
 */
#include "Scripts/Core/Inventory/Items/Weapon/C4WeaponContext.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"

#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

namespace Core::Inventory::Items::Weapon {

using Entity::Characters::CharacterContext;

// Copies the template settings only. The tracked charges, the spawned extra model, its bone and
// the detonating flag are not in the list, so they start at their defaults and two weapons never
// share charges.
C4WeaponContext::C4WeaponContext(const C4WeaponContext& other)
    : ThrowableWeaponContext(other), _extraModelPrefab(other._extraModelPrefab), _extraModelBone(other._extraModelBone),
      _extraOffset(other._extraOffset), _extraRotate(other._extraRotate), _extraScale(other._extraScale),
      _extraFpvRotate(other._extraFpvRotate), _extraFpvOffset(other._extraFpvOffset),
      _extraFpvScale(other._extraFpvScale), _tpvDetonateAnim(other._tpvDetonateAnim),
      _tpvDetonateTrigger(other._tpvDetonateTrigger) {}

C4WeaponContext::~C4WeaponContext() = default;

void C4WeaponContext::OnCreated(Engine::Di::IObjectResolver& resolver) {
    ThrowableWeaponContext::OnCreated(resolver);
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    // For a holder that is not a body, _characterContext stays empty, and so third-person
    // detonation and RemoveFromOwner do nothing.
    if (!body) return;
    _characterContext = body;
    Entity::Characters::CharacterAnimator* animator = body->CharacterAnimator.Get();
    Engine::Anim::Animator* bones = animator ? animator->Animator.Get() : nullptr;
    if (bones) _extraModelHolder = bones->GetBoneTransform(_extraModelBone);
}

void C4WeaponContext::SpawnInstance() {
    ThrowableWeaponContext::SpawnInstance();
    // The _extraModel test keeps a repeated call from making a second copy. The copy starts
    // inactive and is shown by EquipModel.
    if (_extraModel || !_extraModelPrefab) return;
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(_extraModelPrefab->GetGameObject(), &GetTransform());
    if (!copy) return;
    copy->SetActive(false);
    _extraModel = &copy->GetTransform();
}

void C4WeaponContext::Place(Engine::Transform& model, Engine::Transform* parent, const Engine::Vector3& offset,
                            const Engine::Vector3& euler, const Engine::Vector3& scale) {
    // The parent is set first, as the values that follow are local to it.
    model.SetParent(parent, false);
    model.SetLocalPosition(offset);
    model.SetLocalEulerAngles(euler);
    model.SetLocalScale(scale);
}

void C4WeaponContext::EquipModel() {
    ThrowableWeaponContext::EquipModel();
    Engine::Transform* extra = _extraModel.Get();
    // With nothing left to throw, the extra model stays as it was, hidden after an Unequip.
    if (!extra || CurrentQuantity() <= 0) return;
    if (IsTpvMode()) {
        if (!CanTPV || !_extraModelHolder) return;
        extra->GetGameObject().SetActive(true);
        Place(*extra, _extraModelHolder.Get(), _extraOffset, _extraRotate, _extraScale);
        return;
    }
    CameraSystem::FirstPersonCameraController* camera = FirstPersonCamera();
    CameraSystem::FirstPersonHands* hands = camera ? camera->FPVHands.Get() : nullptr;
    // PlaceInLeft selects the right hand here: the extra model takes the hand opposite to the one
    // the flag names.
    Engine::Transform* hand = hands ? (PlaceInLeft ? hands->RightHand.Get() : hands->LeftHand.Get()) : nullptr;
    if (!CanFPV || !hand) return;
    extra->GetGameObject().SetActive(true);
    Place(*extra, hand, _extraFpvOffset, _extraFpvRotate, _extraFpvScale);
}

void C4WeaponContext::Unequip() {
    ThrowableWeaponContext::Unequip();
    if (Engine::Transform* extra = _extraModel.Get()) extra->GetGameObject().SetActive(false);
}

ThrowableEntity* C4WeaponContext::CreateItem() {
    // Reset before any early return, so OnShoot, which reads it afterwards, cannot act on the
    // result of an earlier throw.
    _lastThrowMade = false;
    if (HasQuantity && CurrentQuantity() <= 0) return nullptr;
    ThrowableEntity* thrown = ThrowableWeaponContext::CreateItem();
    _lastThrowMade = thrown != nullptr;
    auto* charge = dynamic_cast<RemoteExplosionEntity*>(thrown);
    if (!charge) return thrown;
    // The callback captures a raw this, so the subscription must not outlive the weapon; OnDestroy
    // disposes those still held.
    Engine::Rx::DisposablePtr subscription =
        charge->OnDestroyed().Subscribe([this](RemoteExplosionEntity* gone) { Forget(gone); });
    _explosions.push_back({charge, std::move(subscription)});
    return thrown;
}

void C4WeaponContext::Forget(RemoteExplosionEntity* charge) {
    // Also sweeps out entries whose handle has gone empty, so that QuantityChange, which tests
    // only whether the list is empty, is not misled by dead charges.
    std::erase_if(_explosions, [charge](const TrackedCharge& c) { return c.Charge.Get() == charge || !c.Charge; });
}

void C4WeaponContext::OnShoot() {
    if (_lastThrowMade) ThrowableWeaponContext::OnShoot();
}

void C4WeaponContext::QuantityChange() {
    if (!HasQuantity) return;
    // Runs before the decrement, so it compares with 1: going from 2 to 1 keeps the extra model
    // shown, going from 1 to 0 hides it.
    if (Engine::Transform* extra = _extraModel.Get()) extra->GetGameObject().SetActive(CurrentQuantity() > 1);
    if (CurrentQuantity() <= 0) return;
    SetCurrentQuantity(CurrentQuantity() - 1);
    // After the last charge is thrown the weapon stays while any charge is tracked, because it is
    // needed to set them off; the detonate routines remove it then.
    if (CurrentQuantity() > 0 || !_explosions.empty()) return;
    RemoveFromOwner();
}

void C4WeaponContext::RemoveFromOwner() {
    if (CharacterContext* body = _characterContext.Get())
        if (BaseInventory* inventory = body->Inventory.Get()) inventory->RemoveItem(ItemId);
}

std::vector<RemoteExplosionEntity*> C4WeaponContext::Explosions() const {
    std::vector<RemoteExplosionEntity*> charges;
    for (const auto& tracked : _explosions)
        if (RemoteExplosionEntity* charge = tracked.Charge.Get()) charges.push_back(charge);
    return charges;
}

void C4WeaponContext::Explode() {
    // A blast may destroy or set off neighbours within the loop, so it walks a snapshot of handles.
    std::vector<Engine::Handle<RemoteExplosionEntity>> snapshot;
    for (const auto& tracked : _explosions) snapshot.push_back(tracked.Charge);
    // Goes from the newest charge to the oldest. Each handle is resolved just before use, so a
    // charge destroyed by an earlier blast is skipped.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (RemoteExplosionEntity* charge = it->Get()) charge->ExplosionVFX();
}

void C4WeaponContext::ExplodeRemote() {
    if (IsTpvMode()) ThirdPersonDetonate().Forget();
    else FirstPersonDetonate().Forget();
}

// Both routines hold a handle to the weapon across their waits and end without touching it once it is gone.
Engine::Async::Task<void> C4WeaponContext::ThirdPersonDetonate() {
    // The flag is shared by both routines, so a second press during the animation is ignored, in
    // either view.
    if (_isDetonating) co_return;
    CharacterContext* body = _characterContext.Get();
    Entity::Characters::CharacterAnimator* animator = body ? body->CharacterAnimator.Get() : nullptr;
    if (!animator) co_return;
    Engine::Handle<C4WeaponContext> self(this);
    _isDetonating = true;
    bool triggered = false;
    std::exception_ptr failure;
    try {
        triggered = co_await animator->PlayAttackAction(_tpvDetonateAnim, _tpvDetonateTrigger);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // Cleared before the stored exception is thrown again, so a failed animation does not lock the
    // detonator.
    _isDetonating = false;
    if (failure) std::rethrow_exception(failure);
    if (!triggered) co_return;
    Explode();
    if (CurrentQuantity() < 1) RemoveFromOwner();
}

Engine::Async::Task<void> C4WeaponContext::FirstPersonDetonate() {
    if (_isDetonating) co_return;
    ItemAnimationBehaviour* hands = AnimationBehaviour();
    if (!hands) co_return;
    Engine::Handle<C4WeaponContext> self(this);
    _isDetonating = true;
    ItemAnimationBehaviour::TriggerResult result{false, std::nullopt};
    std::exception_ptr failure;
    try {
        result = co_await hands->PlayAnimAsync("Detonate", "DetonatePress");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    _isDetonating = false;
    if (failure) std::rethrow_exception(failure);
    // Without the press event nothing explodes and the weapon is kept, so the player can try
    // again.
    if (!result.first) co_return;
    Explode();
    // The wait leaves the weapon in hand for a moment after the blast. Handle and quantity are
    // tested afterwards, so a weapon refilled meanwhile is kept.
    co_await Engine::Async::Delay(DETONATE_REMOVE_DELAY, DestroyToken());
    if (self && CurrentQuantity() <= 0) RemoveFromOwner();
}

void C4WeaponContext::OnDestroy() {
    // Losing the weapon sets off its remaining charges, except while a scene unloads, when blasts
    // would run amid the teardown. This comes before the list is cleared, as Explode reads it.
    if (!Engine::SceneManager::IsUnloading()) Explode();
    // Charges that survive are released here, so their later destruction no longer calls into this
    // weapon.
    for (auto& tracked : _explosions)
        if (tracked.Subscription) tracked.Subscription->Dispose();
    _explosions.clear();
    ThrowableWeaponContext::OnDestroy();
}

// Registers the base first, then the extra model's placement for both views and the third-person
// detonation settings; run-time state is left out.
void C4WeaponContext::Reflect(Engine::TypeBuilder<C4WeaponContext>& b) {
    b.Base<ThrowableWeaponContext>()
        .Field("_extraModelPrefab", &C4WeaponContext::_extraModelPrefab)
        .Field("_extraModelBone", &C4WeaponContext::_extraModelBone)
        .Field("_extraOffset", &C4WeaponContext::_extraOffset)
        .Field("_extraRotate", &C4WeaponContext::_extraRotate)
        .Field("_extraScale", &C4WeaponContext::_extraScale)
        .Field("_extraFpvRotate", &C4WeaponContext::_extraFpvRotate)
        .Field("_extraFpvOffset", &C4WeaponContext::_extraFpvOffset)
        .Field("_extraFpvScale", &C4WeaponContext::_extraFpvScale)
        .Field("_tpvDetonateAnim", &C4WeaponContext::_tpvDetonateAnim)
        .Field("_tpvDetonateTrigger", &C4WeaponContext::_tpvDetonateTrigger);
}

} // namespace Core::Inventory::Items::Weapon
