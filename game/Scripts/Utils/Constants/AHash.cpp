/*
 * Fills the shared animator ids by hashing each name once during static initialisation, so that
 * animator calls can pass an int instead of a string. The quoted text alone decides the id:
 * renaming a field changes nothing at run time, while editing its text selects another animator
 * name. A static initialiser in another source file may run before this one and read 0.
 */
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/anim/AnimatorHash.h"

namespace Utils::Constants {

using Engine::Anim::StringToHash;

const int AHash::Walk = StringToHash("Walk");
const int AHash::Jump = StringToHash("Jump");
const int AHash::Idle = StringToHash("Idle");
const int AHash::IsMoving = StringToHash("IsMoving");
const int AHash::HeavyAttack = StringToHash("HeavyAttack");
const int AHash::AttackSpeed = StringToHash("AttackSpeed");
const int AHash::Death = StringToHash("Death");
const int AHash::Dance = StringToHash("Dance");
const int AHash::Alarm = StringToHash("Alarm");
const int AHash::Crawl = StringToHash("Crawl");
const int AHash::Impact = StringToHash("Impact");
const int AHash::Fire = StringToHash("Fire");
const int AHash::Died = StringToHash("Died");
const int AHash::Dead = StringToHash("Dead");
// The hashed text is GetDamage, not the field's own name.
const int AHash::Damage = StringToHash("GetDamage");
const int AHash::CustomOnce = StringToHash("CustomOnce");
const int AHash::CustomLoop = StringToHash("CustomLoop");
const int AHash::Eating = StringToHash("Eating");
const int AHash::Empty = StringToHash("Empty");
const int AHash::Used = StringToHash("Used");
const int AHash::Sitting = StringToHash("Sitting");
const int AHash::StableImpact = StringToHash("StableImpact");
const int AHash::Climb = StringToHash("Climb");
const int AHash::SpeedBoost = StringToHash("SpeedBoost");
const int AHash::MouseOpen = StringToHash("MouseOpen");
const int AHash::Hide = StringToHash("Hide");
const int AHash::Hello = StringToHash("Hello");
const int AHash::HeavyImpact = StringToHash("HeavyImpact");
const int AHash::Punch = StringToHash("Punch");
// The animator name is InStun; StunSpeed below is a separate name with its own id.
const int AHash::Stun = StringToHash("InStun");
const int AHash::WalkSpeed = StringToHash("WalkSpeed");
const int AHash::Speed = StringToHash("Speed");
const int AHash::DanceSpeed = StringToHash("DanceSpeed");
const int AHash::StunSpeed = StringToHash("StunSpeed");
const int AHash::Grounded = StringToHash("Grounded");
const int AHash::InAir = StringToHash("InAir");
// Same text as Grounded above, so both fields hold one id and setting either drives the same
// parameter.
const int AHash::GroundedParameterHash = StringToHash("Grounded");
// Moving is a different text from IsMoving above, so the two ids are not interchangeable.
const int AHash::MovingParameterHash = StringToHash("Moving");
const int AHash::StoppingParameterHash = StringToHash("Stopping");
const int AHash::LandingParameterHash = StringToHash("Landing");
const int AHash::AirborneParameterHash = StringToHash("Airborne");
// From here to IsHardFallingParameterHash the texts follow the form isIdling, with a small first
// letter, and so differ from the fields' names.
const int AHash::IdleParameterHash = StringToHash("isIdling");
const int AHash::DashParameterHash = StringToHash("isDashing");
const int AHash::WalkParameterHash = StringToHash("isWalking");
const int AHash::RunParameterHash = StringToHash("isRunning");
const int AHash::SprintParameterHash = StringToHash("isSprinting");
const int AHash::MediumStopParameterHash = StringToHash("isMediumStopping");
const int AHash::HardStopParameterHash = StringToHash("isHardStopping");
const int AHash::RollParameterHash = StringToHash("isRolling");
const int AHash::HardLandParameterHash = StringToHash("isHardLanding");
const int AHash::FallParameterHash = StringToHash("isFalling");
const int AHash::IsHardFallingParameterHash = StringToHash("isHardFalling");
const int AHash::PlayerVelocityX = StringToHash("playerVelocityX");
const int AHash::PlayerVelocityY = StringToHash("playerVelocityY");
// The text begins with a small letter, unlike the field.
const int AHash::IsMeleeAttack = StringToHash("isMeleeAttack");

} // namespace Utils::Constants
