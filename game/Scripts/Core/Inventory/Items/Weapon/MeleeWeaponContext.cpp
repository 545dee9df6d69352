/*
 * Turns held input and kick requests into sphere overlaps around the body or the camera. The
 * repeat timer calls SimpleAttack, which picks a coroutine by view mode; the coroutine waits for
 * its animation and then strikes. The overlap service calls back into the Accept overloads, where
 * damage is dealt. Since time passes between request and blow, the routines test a handle to the
 * weapon after the wait and fetch the body or camera anew. OnCreated must run first, as it sets
 * the holder and builds the timer.
 */
#include "Scripts/Core/Inventory/Items/Weapon/MeleeWeaponContext.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/CameraSystem/CameraController.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/GameObject.h"

#include <exception>

namespace Core::Inventory::Items::Weapon {

using Entity::Characters::CharacterContext;
using Entity::InteractionLogic::StaticInteractionResultMeta;

// The timer cannot be shared with the copy: its action captures the `this` of the weapon that
// built it, so each instance builds its own in OnCreated.
MeleeWeaponContext::MeleeWeaponContext(const MeleeWeaponContext& other)
    : WeaponContext(other), Entity::InteractionLogic::IInteractorVisiter(other), _attackDelay(other._attackDelay),
      _args(other._args), _attackClip(other._attackClip), _animTriggerTime(other._animTriggerTime),
      _attackSound(other._attackSound) {}

MeleeWeaponContext::~MeleeWeaponContext() = default;

void MeleeWeaponContext::Inject(Engine::Di::IObjectResolver& resolver) {
    WeaponContext::Inject(resolver);
    // The service is optional here; when it is not registered the pointer is null and the blows
    // return without an overlap or a sound.
    _overlapInteractionService = resolver.TryResolve<Services::IOverlapInteractionService>();
}

void MeleeWeaponContext::OnCreated(Engine::Di::IObjectResolver& resolver) {
    WeaponContext::OnCreated(resolver);
    // The cast gives null for an owner that is not a body, which Holder later reports.
    _characterContext = dynamic_cast<CharacterContext*>(Owner());
    _timerAction = std::make_unique<Actions::SimpleTimerAction>(_attackDelay);
    // Capturing `this` is sound because the weapon owns the timer, so the action cannot outlive
    // it.
    _timerAction->SetAction([this] { SimpleAttack(); });
}

void MeleeWeaponContext::Update() {
    if (_timerAction) _timerAction->Tick(Engine::Time::DeltaTime());
}

CharacterContext* MeleeWeaponContext::Holder() {
    if (CharacterContext* body = _characterContext.Get()) return body;
    if (!_loggedNoBody) {
        _loggedNoBody = true;
        Engine::Log::Error("Melee weapon " + GetGameObject().Name() + " is not held by a body; it does nothing");
    }
    return nullptr;
}

void MeleeWeaponContext::UseSimpleAttack(bool pressed) {
    if (_timerAction) _timerAction->CanUse(pressed);
}

void MeleeWeaponContext::SimpleAttack() {
    if (!Holder()) return;
    // The view is read at every strike, so switching it while the button is held changes the next
    // punch without restarting the timer.
    if (IsTpvMode()) ThirdPersonStrike().Forget();
    else FirstPersonStrike().Forget();
}

void MeleeWeaponContext::UseComplexAttack(Entity::Characters::Adapters::IAnimationEntityAction* entityAction) {
    CharacterContext* body = Holder();
    if (!body) return;
    if (IsTpvMode()) {
        bool canUseNow = false;
        if (auto* adapter = body->CurrentAdapter.Get()) adapter->UseAnimationAction(canUseNow, entityAction);
    } else {
        FirstPersonKick().Forget();
    }
    // With a delay of 0.8 s and a kick 0.6 s into the wait, the next punch comes 0.8 s after the
    // kick, not 0.2 s.
    if (_timerAction) _timerAction->Reset();
}

void MeleeWeaponContext::Kick() {
    if (CharacterContext* body = Holder()) AttackInteraction(*body->MainTransform(), BODY_OFFSET, *this);
}

// The routines hold a handle to the weapon across their wait and end without touching it once it is
// gone; a failed animation request still clears the busy flag before it is reported.
Engine::Async::Task<void> MeleeWeaponContext::ThirdPersonStrike() {
    // With no animator on the body there is nothing to wait for, and the blow lands at once.
    CharacterContext* body = _characterContext.Get();
    Entity::Characters::CharacterAnimator* animator = body ? body->CharacterAnimator.Get() : nullptr;
    Engine::Handle<MeleeWeaponContext> self(this);
    if (animator) {
        // Whatever the animation reports, the blow lands; only a failed request is passed on.
        std::exception_ptr failure;
        try {
            // A cancelled request counts as finished and falls through to the blow. Other
            // exceptions are kept until the weapon is known to exist.
            co_await animator->PlayAttackAction(_attackClip, _animTriggerTime);
        } catch (const Engine::OperationCanceledException&) {
        } catch (...) {
            failure = std::current_exception();
        }
        // After the wait the weapon may be destroyed, so this test must come before any member is
        // read.
        if (!self) co_return;
        if (failure) std::rethrow_exception(failure);
    }
    // The earlier pointer dates from before the wait, so the body is looked up again; if it has
    // gone, no blow lands.
    body = _characterContext.Get();
    if (body) AttackInteraction(*body->MainTransform(), BODY_OFFSET, *this);
}

Engine::Async::Task<void> MeleeWeaponContext::FirstPersonStrike() {
    // The busy flag keeps punches from overlapping. It is set only after the hands are found, so
    // an early return cannot leave it set.
    if (_inAttack) co_return;
    ItemAnimationBehaviour* hands = AnimationBehaviour();
    if (!hands) co_return;
    Engine::Handle<MeleeWeaponContext> self(this);
    _inAttack = true;
    // One draw selects both names, so they stay paired: 0.3 gives Hit1 with Punch1, 0.7 gives Hit2
    // with Punch2.
    const bool first = Engine::Random::Value() < 0.5f;
    ItemAnimationBehaviour::TriggerResult result{false, std::nullopt};
    std::exception_ptr failure;
    try {
        result = co_await hands->PlayAnimAsync(first ? "Hit1" : "Hit2", first ? "Punch1" : "Punch2");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    // The flag is cleared before the rethrow and the result check; otherwise a failed or
    // unfinished animation would block all later punches.
    _inAttack = false;
    if (failure) std::rethrow_exception(failure);
    if (!result.first) co_return;
    // The camera is taken after the wait, so the blow goes where the player looks when the
    // animation's event arrives.
    auto* controller = CameraService() ? CameraService()->CurrentCameraController() : nullptr;
    if (controller) AttackInteraction(controller->GetTransform(), CAMERA_OFFSET, *this);
}

Engine::Async::Task<void> MeleeWeaponContext::FirstPersonKick() {
    ItemAnimationBehaviour* hands = AnimationBehaviour();
    if (!hands) co_return;
    Engine::Handle<MeleeWeaponContext> self(this);
    // The kick neither tests nor sets the busy flag, so it can start during a punch.
    const ItemAnimationBehaviour::TriggerResult result = co_await hands->PlayAnimAsync("LegAttack", "FPVKick");
    if (!self || !result.first || !_overlapInteractionService) co_return;
    CharacterContext* body = _characterContext.Get();
    Engine::Component* brain = CameraService() ? CameraService()->CurrentBrain() : nullptr;
    if (!body || !brain) co_return;
    const Engine::Transform& camera = brain->GetTransform();
    // The centre is taken from the camera brain's own pose, one forward vector ahead. The body's
    // id goes along so that the query can leave the holder out.
    _overlapInteractionService->OverlapSphere(*this, camera.Position() + camera.Rotation() * Engine::Math::Forward,
                                              STRIKE_RADIUS, body->Uid());
    PlayStrikeSound();
}

void MeleeWeaponContext::AttackInteraction(const Engine::Transform& refTransform, const Engine::Vector3& offset,
                                           Entity::InteractionLogic::IInteractorVisiter& visiter) {
    CharacterContext* body = _characterContext.Get();
    if (!body || !_overlapInteractionService) return;
    // Only rotation and position are applied, so the body's scale does not move the centre. For a
    // body at (10, 0, 5) turned 90 degrees about Y, the offset (0, 1, 1) becomes (1, 1, 0) and the
    // centre is (11, 1, 5).
    const Engine::Vector3 centre = refTransform.Position() + refTransform.Rotation() * offset;
    _overlapInteractionService->OverlapSphere(visiter, centre, STRIKE_RADIUS, body->Uid());
    PlayStrikeSound();
}

void MeleeWeaponContext::PlayStrikeSound() {
    CharacterContext* body = _characterContext.Get();
    if (_attackSound.empty() || !body) return;
    const auto& clip =
        _attackSound[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_attackSound.size())))];
    Engine::Audio::AudioSystem::PlayOneShot(clip, body->MainTransform()->Position(), 1, 1);
}

MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::EntityDamagable& damagable,
                                                          CallMeta& meta) {
    // The record is built anew for each receiver, so changes made to it while one is damaged do
    // not carry over to the next.
    HealthSystem::DamageArgs args = _args.GetArgs(_characterContext.Get());
    damagable.DoDamageMelee(args, meta.Point, meta.Normal);
    return StaticInteractionResultMeta::InteractedBlocked;
}

// Damage receivers are the one kind this weapon acts on; this overload and those below leave their
// targets untouched and return the default answer.
MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&,
                                                          CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&,
                                                          CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::EntityDestroyInteractable&,
                                                          CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

MeleeWeaponContext::ResultMeta MeleeWeaponContext::Accept(Entity::InteractionLogic::PlayerInputInteraction&,
                                                          CallMeta&) {
    return StaticInteractionResultMeta::Default;
}

void MeleeWeaponContext::Check(const MeleeWeaponContext& weapon, Engine::ILoadContext& ctx) {
    // The field starts at zero, so a weapon whose data leaves the delay out is reported too.
    Engine::CheckPositive(ctx, "_attackDelay", weapon._attackDelay);
}

void MeleeWeaponContext::Reflect(Engine::TypeBuilder<MeleeWeaponContext>& b) {
    b.Base<WeaponContext>()
        .Field("_attackDelay", &MeleeWeaponContext::_attackDelay)
        .Field("_args", &MeleeWeaponContext::_args)
        .Field("_attackClip", &MeleeWeaponContext::_attackClip)
        .Field("_animTriggerTime", &MeleeWeaponContext::_animTriggerTime)
        .Field("_attackSound", &MeleeWeaponContext::_attackSound);
}

} // namespace Core::Inventory::Items::Weapon
