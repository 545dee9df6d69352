/*
 * Declares shared animator ids as static ints and leaves the hashing to the source file, so code
 * that includes this needs no animator header. The values are not constant expressions for that
 * code: they work as call arguments and in comparisons, but not as case labels or template
 * arguments.
 */
#pragma once
// Animator parameter and state ids of the names the game's animator controllers use.

namespace Utils::Constants {

/// Each field holds the animator's hash of one parameter or state name, computed once at start-up.
struct AHash {
    static const int Walk;
    static const int Jump;
    static const int Idle;
    // Not the same id as MovingParameterHash, which comes from another text.
    static const int IsMoving;
    static const int HeavyAttack;
    static const int AttackSpeed;
    static const int Death;
    static const int Dance;
    static const int Alarm;
    static const int Crawl;
    static const int Impact;
    static const int Fire;
    static const int Died;
    static const int Dead;
    // Look for GetDamage in the animator controller when tracing this id.
    static const int Damage;
    static const int CustomOnce;
    static const int CustomLoop;
    static const int Eating;
    static const int Empty;
    static const int Used;
    static const int Sitting;
    static const int StableImpact;
    static const int Climb;
    static const int SpeedBoost;
    static const int MouseOpen;
    static const int Hide;
    static const int Hello;
    static const int HeavyImpact;
    static const int Punch;
    static const int Stun;
    static const int WalkSpeed;
    static const int Speed;
    static const int DanceSpeed;
    static const int StunSpeed;
    static const int Grounded;
    static const int InAir;
    // Equal in value to Grounded, so a map keyed by these ids can hold only one entry for the two.
    static const int GroundedParameterHash;
    static const int MovingParameterHash;
    static const int StoppingParameterHash;
    static const int LandingParameterHash;
    static const int AirborneParameterHash;
    // Separate from Idle: this one is the id of isIdling.
    static const int IdleParameterHash;
    static const int DashParameterHash;
    static const int WalkParameterHash;
    static const int RunParameterHash;
    static const int SprintParameterHash;
    static const int MediumStopParameterHash;
    static const int HardStopParameterHash;
    static const int RollParameterHash;
    static const int HardLandParameterHash;
    static const int FallParameterHash;
    static const int IsHardFallingParameterHash;
    static const int PlayerVelocityX;
    static const int PlayerVelocityY;
    static const int IsMeleeAttack;
};

} // namespace Utils::Constants
