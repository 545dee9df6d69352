#pragma once
// Ragdoll switching of a living entity: bodies switch through EnableRagDoll/DisableRagDoll/Death;
// the head controllers' manager is the one that gives SetState an effect.
namespace Core::Entity::Characters {

enum class RagdollState : int { Normal = 0, Drag = 1, Ragdoll = 2 };

class IRagdollManager {
public:
    virtual ~IRagdollManager() = default;
    virtual void SetState(RagdollState state) = 0;
    virtual void EnableRagDoll() = 0;
    virtual void DisableRagDoll() = 0;
    virtual void Death() = 0;
};

} // namespace Core::Entity::Characters
