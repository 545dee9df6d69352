/*
 * Builds the movement states once, ties them to whichever character body is bound at the moment,
 * and passes that body's events on to the current state. Binding subscribes to the balance and
 * animation streams and lets physics move the controller; unbinding reverses both. The states
 * reach the shared record, the tuning data and each other through the reference to this machine
 * that each one is given.
 */
#include "Scripts/Core/Player/MovementFSM/PlayerMovementStateMachine.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/AnimationRigging/RigElementController.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Player/MovementFSM/States/HardFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerAirborneState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerFallingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerIdlingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerJumpingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerLandingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerRunningState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerSprintingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerStoppingState.h"
#include "Scripts/Core/Player/MovementFSM/States/PlayerWalkingState.h"
#include "Scripts/Core/Player/MovementFSM/States/StationaryAttackState.h"
#include "Scripts/Core/Player/MovementFSM/States/UnpinnedPuppetState.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/BalanceBehaviour.h"

namespace Core::Player::MovementFSM {

using Entity::Characters::CharacterContext;

// Hashed once at start-up, so that setting the bool needs no name lookup by string.
const int PlayerMovementStateMachine::IsAiming = Engine::Anim::StringToHash("isAiming");

namespace {
// Makes sure the machine always holds a record, so the states can read the tuning without a null
// check. A null argument yields the initial values, for example a fall speed limit of 10.
std::shared_ptr<const Data::PlayerMovementFsmData> OrDefault(std::shared_ptr<const Data::PlayerMovementFsmData> data) {
    return data ? std::move(data) : std::make_shared<const Data::PlayerMovementFsmData>();
}
} // namespace

// Player and Data are initialised before the states are built, because each state receives this
// machine and may read both in its own constructor. No state is entered here.
PlayerMovementStateMachine::PlayerMovementStateMachine(Entity::Characters::Adapters::PlayerCharacterAdapter& player,
                                                       std::shared_ptr<const Data::PlayerMovementFsmData> data)
    : Player(player), Data(OrDefault(std::move(data))) {
    IdlingState = std::make_unique<States::PlayerIdlingState>(*this);
    WalkingState = std::make_unique<States::PlayerWalkingState>(*this);
    RunningState = std::make_unique<States::PlayerRunningState>(*this);
    SprintingState = std::make_unique<States::PlayerSprintingState>(*this);
    JumpingState = std::make_unique<States::PlayerJumpingState>(*this);
    FallingState = std::make_unique<States::PlayerFallingState>(*this);
    HardFallingState = std::make_unique<States::HardFallingState>(*this);
    AirborneState = std::make_unique<States::PlayerAirborneState>(*this);
    LightStoppingState = std::make_unique<States::PlayerLightStoppingState>(*this);
    MediumStoppingState = std::make_unique<States::PlayerMediumStoppingState>(*this);
    HardStoppingState = std::make_unique<States::PlayerHardStoppingState>(*this);
    LightLandingState = std::make_unique<States::PlayerLightLandingState>(*this);
    HardLandingState = std::make_unique<States::PlayerHardLandingState>(*this);
    UnpinnedPuppetState = std::make_unique<States::UnpinnedPuppetState>(*this);
    StationaryAttackState = std::make_unique<States::StationaryAttackState>(*this);
}

// The callbacks capture this machine, so they have to be disposed before the states and data they
// reach are destroyed.
PlayerMovementStateMachine::~PlayerMovementStateMachine() { EndSubscriptions(); }

void PlayerMovementStateMachine::ContextChanged(CharacterContext* body) {
    if (!body) return;
    // Drops the subscriptions of an earlier binding first; otherwise binding twice without an
    // unbinding in between would deliver each event twice.
    EndSubscriptions();
    _body = body;
    Entity::Characters::CharacterAnimator* animator = body->CharacterAnimator.Get();
    if (animator) animator->ObserveAnimationEvents();
    // The ragdoll balance, the rig provider and the animator are each optional: a body that lacks
    // one misses only the steps that depend on it, and the rest of the binding goes ahead.
    if (Engine::Ragdoll::BalanceBehaviour* balance = body->RagdollBehaviour.Get()) {
        _subscriptions.push_back(balance->OnLoseBalance().Subscribe([this](Engine::Rx::Unit) { OnLoseBalance(); }));
        // Getting up from the front and from the back both count as regained balance and reach the
        // same handler.
        _subscriptions.push_back(balance->OnGetUpProne().Subscribe([this](Engine::Rx::Unit) { OnRegainBalance(); }));
        _subscriptions.push_back(balance->OnGetUpSupine().Subscribe([this](Engine::Rx::Unit) { OnRegainBalance(); }));
    }
    if (AnimationRigging::IRigProvider* rigs = body->RigProvider()) {
        // The lookup tolerates a body without an aim rig as well as an entry that is null.
        auto found = rigs->Rigs().find(Entity::Characters::Adapters::AimController::AIM_RIG);
        if (found != rigs->Rigs().end() && found->second) found->second->DisableRig();
    }
    ReusableData.SetAimFlag(false);
    if (animator) {
        _subscriptions.push_back(
            animator->AnimationTrigger().Subscribe([this](const std::string& key) { AnimationTrigger(key); }));
        _subscriptions.push_back(animator->AnimationTriggerExit().Subscribe(
            [this](const Engine::Anim::AnimatorStateInfo& info) { AnimStateExit(info); }));
        _subscriptions.push_back(animator->AnimationTriggerEnter().Subscribe(
            [this](const Engine::Anim::AnimatorStateInfo& info) { AnimStateEnter(info); }));
    }
    // Comes last, so the body's events are already connected when physics starts to move the
    // controller.
    if (Engine::Physics::Rigidbody* rb = Player.Rigidbody()) rb->SetIsKinematic(false);
}

// The argument is ignored: whatever is bound gets unbound. The rigid body turns kinematic so that
// gravity and forces don't carry the controller off while it has no character.
void PlayerMovementStateMachine::DisposeCharacterContext(CharacterContext*) {
    if (Engine::Physics::Rigidbody* rb = Player.Rigidbody()) rb->SetIsKinematic(true);
    EndSubscriptions();
    ReusableData.SetAimFlag(false);
    _body.Reset();
}

// Null entries are skipped, and the emptied list makes a repeated call do nothing. That matters
// because rebinding, unbinding and destruction can follow one another in any order.
void PlayerMovementStateMachine::EndSubscriptions() {
    for (auto& subscription : _subscriptions)
        if (subscription) subscription->Dispose();
    _subscriptions.clear();
}

// Without a current body the call changes nothing. A body without an animator still gets the flag,
// since movement reads the flag and not the animator bool.
void PlayerMovementStateMachine::OnAimingChange(bool status) {
    CharacterContext* body = Player.CurrentContext();
    if (!body) return;
    ReusableData.SetAimFlag(status);
    if (auto* animator = body->CharacterAnimator.Get())
        if (auto* anim = animator->Animator.Get()) anim->SetBool(IsAiming, status);
}

void PlayerMovementStateMachine::UseAnimationItem(bool& canUseNow,
                                                  Entity::Characters::Adapters::IAnimationEntityAction* action) {
    canUseNow = true;
    // The action is stored before UseAction runs, because that call can switch to
    // StationaryAttackState at once. With no current state the action is stored and nothing else
    // happens.
    StationaryAttackState->Action = action;
    if (CurrentState()) CurrentState()->UseAction();
}

// A body is bound before the controller enters IdlingState, so on the first binding a balance
// event can find no current state; it is then dropped.
void PlayerMovementStateMachine::OnLoseBalance() {
    if (CurrentState()) CurrentState()->OnLoseBalance();
}

void PlayerMovementStateMachine::OnRegainBalance() {
    if (CurrentState()) CurrentState()->OnRegainBalance();
}

// The handlers take no state info, so the states learn only that an animator state was entered or
// left, while a trigger keeps its key.
void PlayerMovementStateMachine::AnimStateEnter(const Engine::Anim::AnimatorStateInfo&) { OnAnimationEnterEvent(); }
void PlayerMovementStateMachine::AnimStateExit(const Engine::Anim::AnimatorStateInfo&) { OnAnimationExitEvent(); }
void PlayerMovementStateMachine::AnimationTrigger(const std::string& key) { OnAnimationTriggerEvent(key); }

} // namespace Core::Player::MovementFSM
