#pragma once
// The player's movement state machine: its states (States/) drive the player controller's own rigid
// body with velocity changes, turn it toward the stick heading measured from the camera's yaw, keep its
// capsule floating above the ground and switch the body's animator bools. The controller makes one
// machine for its whole life, binds each new body to it (then enters IdlingState), runs HandleInput and
// Update each frame and PhysicsUpdate at the end of each physics step while the body lives, and
// forwards its trigger contacts. Between bodies the current state stays what it was.
#include "Scripts/Core/Player/MovementFSM/Data/PlayerMovementFsmData.h"
#include "Scripts/Core/Player/MovementFSM/PlayerStateReusableData.h"
#include "Scripts/StateMachine/StateMachine.h"

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Entity::Characters {
class CharacterContext;
namespace Adapters {
class PlayerCharacterAdapter;
class IAnimationEntityAction;
} // namespace Adapters
} // namespace Core::Entity::Characters

namespace Core::Player::MovementFSM {

namespace States {
class PlayerIdlingState;
class PlayerWalkingState;
class PlayerRunningState;
class PlayerSprintingState;
class PlayerJumpingState;
class PlayerFallingState;
class HardFallingState;
class PlayerAirborneState;
class PlayerLightStoppingState;
class PlayerMediumStoppingState;
class PlayerHardStoppingState;
class PlayerLightLandingState;
class PlayerHardLandingState;
class UnpinnedPuppetState;
class StationaryAttackState;
} // namespace States

class PlayerMovementStateMachine final : public StateMachine::StateMachine {
public:
    /// Animator parameter id of "isAiming".
    static const int IsAiming;

    /// `data` null: the records' initial values (the controller reports the missing asset).
    PlayerMovementStateMachine(Entity::Characters::Adapters::PlayerCharacterAdapter& player,
                               std::shared_ptr<const Data::PlayerMovementFsmData> data);
    ~PlayerMovementStateMachine();

    /// Binds a new body: its animation and balance events, its aim rig off, the aim flag cleared, the
    /// controller's rigid body dynamic. Nothing for null.
    void ContextChanged(Entity::Characters::CharacterContext* body);
    /// Unbinds: the rigid body kinematic, the subscriptions ended, the aim flag cleared.
    void DisposeCharacterContext(Entity::Characters::CharacterContext* body);
    /// While a body is bound: the aim flag and the animator's "isAiming".
    void OnAimingChange(bool status);
    /// Always usable now; the current state's UseAction enters StationaryAttackState with `action`.
    void UseAnimationItem(bool& canUseNow, Entity::Characters::Adapters::IAnimationEntityAction* action);
    void OnLoseBalance();
    void OnRegainBalance();
    void AnimStateEnter(const Engine::Anim::AnimatorStateInfo& info);
    void AnimStateExit(const Engine::Anim::AnimatorStateInfo& info);
    void AnimationTrigger(const std::string& key);

    PlayerStateReusableData ReusableData;
    Entity::Characters::Adapters::PlayerCharacterAdapter& Player;
    std::shared_ptr<const Data::PlayerMovementFsmData> Data;

    std::unique_ptr<States::PlayerIdlingState> IdlingState;
    std::unique_ptr<States::PlayerWalkingState> WalkingState;
    std::unique_ptr<States::PlayerRunningState> RunningState;
    std::unique_ptr<States::PlayerSprintingState> SprintingState;
    std::unique_ptr<States::PlayerJumpingState> JumpingState;
    std::unique_ptr<States::PlayerFallingState> FallingState;
    std::unique_ptr<States::HardFallingState> HardFallingState;
    /// No transition enters it.
    std::unique_ptr<States::PlayerAirborneState> AirborneState;
    /// No transition enters the three stopping states.
    std::unique_ptr<States::PlayerLightStoppingState> LightStoppingState;
    std::unique_ptr<States::PlayerMediumStoppingState> MediumStoppingState;
    std::unique_ptr<States::PlayerHardStoppingState> HardStoppingState;
    std::unique_ptr<States::PlayerLightLandingState> LightLandingState;
    std::unique_ptr<States::PlayerHardLandingState> HardLandingState;
    std::unique_ptr<States::UnpinnedPuppetState> UnpinnedPuppetState;
    std::unique_ptr<States::StationaryAttackState> StationaryAttackState;

private:
    void EndSubscriptions();

    Engine::Handle<Entity::Characters::CharacterContext> _body;
    std::vector<Engine::Rx::DisposablePtr> _subscriptions;
};

} // namespace Core::Player::MovementFSM
