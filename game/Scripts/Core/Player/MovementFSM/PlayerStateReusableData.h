#pragma once
// The one record the movement states share. It lives as long as the machine: modifiers, toggles and
// rotation values carry over from one body to the next; only the aim flag is cleared on binding and
// unbinding. Only the y parts of the four rotation vectors are used (yaw, degrees and seconds).
#include "Scripts/Core/Player/MovementFSM/Data/PlayerRotationData.h"

#include "engine/core/Math.h"

namespace Core::Player::MovementFSM {

class PlayerStateReusableData {
public:
    /// The input record's Move, copied at every input step.
    Engine::Vector2 MovementInput{0};
    /// True while the camera is in third person; written by the controller on every view change.
    bool IsThirdPersonView = true;
    /// Multiplier of BaseSpeed, set by each state on entry.
    float MovementSpeedModifier = 1;
    /// Slope multiplier from the grounded float.
    float MovementOnSlopesSpeedModifier = 1;
    /// Braking factor; only the stopping states change it.
    float MovementDecelerationForce = 1;
    bool ShouldWalk = false;
    bool ShouldSprint = false;
    /// Never set or read.
    bool ShouldAttack = false;
    Engine::Vector3 CurrentJumpForce{0};
    /// The rotation data last applied; nothing reads it.
    Data::PlayerRotationData RotationData;

    /// The aim flag counts for movement only in the third-person view.
    bool IsAiming() const { return _isAiming && IsThirdPersonView; }
    bool AimFlag() const { return _isAiming; }
    void SetAimFlag(bool aiming) { _isAiming = aiming; }

    float CurrentTargetYaw() const { return _currentTargetRotation.y; }
    void SetCurrentTargetYaw(float yaw) { _currentTargetRotation.y = yaw; }
    float TimeToReachTargetRotation() const { return _timeToReachTargetRotation.y; }
    void SetTimeToReachTargetRotation(const Engine::Vector3& time) { _timeToReachTargetRotation = time; }
    float& DampedTargetRotationCurrentVelocity() { return _dampedTargetRotationCurrentVelocity.y; }
    float& DampedTargetRotationPassedTime() { return _dampedTargetRotationPassedTime.y; }

private:
    bool _isAiming = false;
    Engine::Vector3 _currentTargetRotation{0};
    Engine::Vector3 _timeToReachTargetRotation{0};
    Engine::Vector3 _dampedTargetRotationCurrentVelocity{0};
    Engine::Vector3 _dampedTargetRotationPassedTime{0};
};

} // namespace Core::Player::MovementFSM
