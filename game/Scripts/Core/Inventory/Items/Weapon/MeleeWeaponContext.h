#pragma once
// A melee weapon (fists, a bat, a blade): a repeated strike while its button is held (the punch, every
// _attackDelay seconds through SimpleTimerAction) and a single leg kick. Each blow is an overlap query
// of radius STRIKE_RADIUS in which the weapon is the visitor: every damage receiver found takes the
// designer-set damage as melee damage, each entity at most once per blow (the answer asks to be
// remembered), never the holder. The blow's strike sound, when the weapon has any, plays whether or
// not anything was hit.
//
// Pacing: in the third-person view the body's attack animation (CharacterAnimator::PlayAttackAction)
// paces the punch, and the blow lands when it reports its trigger or its time-out; punches may
// overlap. In the first-person view the hands' animation paces it: a punch while one plays does
// nothing, and the blow lands only when the animation's event arrives. A kick resets the repeat
// timer, so the next punch waits a full delay.
//
// Lifetime: a blow waiting for its animation lands after a deselection, but not once the weapon is
// gone. Only bodies use melee weapons: held by anything else the weapon logs once and does nothing.
#include "Scripts/Core/Actions/SimpleTimerAction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContext.h"

#include "engine/anim/AnimationClip.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Services {
class IOverlapInteractionService;
}

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Entity::Characters::Adapters {
class IAnimationEntityAction;
}

namespace Core::Inventory::Items::Weapon {

class MeleeWeaponContext : public WeaponContext, public Entity::InteractionLogic::IInteractorVisiter {
public:
    using CallMeta = Entity::InteractionLogic::InteractionCallMeta;
    using ResultMeta = Entity::InteractionLogic::InteractionResultMeta;

    /// Radius of every blow, metres.
    static constexpr float STRIKE_RADIUS = 0.5f;
    /// Blow centres in the reference frame: one metre up and ahead of the body's root (third person,
    /// and the kick), one metre ahead of the first-person camera.
    static inline const Engine::Vector3 BODY_OFFSET{0, 1, 1};
    static inline const Engine::Vector3 CAMERA_OFFSET{0, 0, 1};

    MeleeWeaponContext() = default;
    /// Copies the designer fields; the timer, holder and services belong to one instance.
    MeleeWeaponContext(const MeleeWeaponContext& other);
    ~MeleeWeaponContext() override;

    /// Switches the repeat strike on (`pressed`) or off.
    void UseSimpleAttack(bool pressed);
    /// The leg kick: the body plays `entityAction` (third person; its event calls Kick) or the hands
    /// play "LegAttack" (first person); either way the next punch waits a full delay.
    void UseComplexAttack(Entity::Characters::Adapters::IAnimationEntityAction* entityAction);
    /// The third-person kick's blow.
    void Kick();
    /// One repeated strike (the repeat timer's action).
    void SimpleAttack();
    /// The blow: an overlap at refTransform's position + rotation × offset, then the strike sound.
    void AttackInteraction(const Engine::Transform& refTransform, const Engine::Vector3& offset,
                           Entity::InteractionLogic::IInteractorVisiter& visiter);

    ResultMeta Accept(Entity::InteractionLogic::GlobalCharacterDamageInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::DragInteraction&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::EnviromentProjectileInteraction&, CallMeta&) override;
    /// Melee damage from the designer's record with the holder as source; the receiver's entity is
    /// remembered, so its other limbs are not struck in the same blow.
    ResultMeta Accept(Entity::InteractionLogic::EntityDamagable& damagable, CallMeta& meta) override;
    ResultMeta Accept(Entity::InteractionLogic::EntityDestroyInteractable&, CallMeta&) override;
    ResultMeta Accept(Entity::InteractionLogic::PlayerInputInteraction&, CallMeta&) override;

    float AttackDelay() const { return _attackDelay; }
    /// A first-person punch animation is running.
    bool InAttack() const { return _inAttack; }

    /// Takes the item's services and the overlap query.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<MeleeWeaponContext>& b);
    static void Check(const MeleeWeaponContext& weapon, Engine::ILoadContext& ctx);

protected:
    /// The item's creation; the holder; the repeat timer with period _attackDelay running SimpleAttack.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// Ticks the repeat timer by the frame's game time.
    void Update() override;

private:
    /// The holding body; logs once (and answers null) when the holder is anything else.
    Entity::Characters::CharacterContext* Holder();
    Engine::Async::Task<void> ThirdPersonStrike();
    Engine::Async::Task<void> FirstPersonStrike();
    Engine::Async::Task<void> FirstPersonKick();
    void PlayStrikeSound();

    float _attackDelay = 0;
    HealthSystem::SerilizedDamageArgs _args;
    std::shared_ptr<Engine::Anim::AnimationClip> _attackClip;
    float _animTriggerTime = 0;
    std::vector<std::shared_ptr<Engine::Audio::AudioClip>> _attackSound;
    std::unique_ptr<Actions::SimpleTimerAction> _timerAction;
    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
    bool _inAttack = false;
    bool _loggedNoBody = false;
    std::shared_ptr<Services::IOverlapInteractionService> _overlapInteractionService;
};

} // namespace Core::Inventory::Items::Weapon
