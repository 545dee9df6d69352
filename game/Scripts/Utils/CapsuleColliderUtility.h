#pragma once
// The player controller's capsule, derived from its full size: shortened from below by the step share,
// so the capsule floats over steps (the grounded float lifts it) and its radius fits its height.
#include "Scripts/Core/Player/MovementFSM/Data/ColliderData.h"

#include "engine/scene/Reflection.h"

namespace Utils {

struct CapsuleColliderUtility {
    Core::Player::MovementFSM::Data::Collider::CapsuleColliderData CapsuleColliderData;
    Core::Player::MovementFSM::Data::Collider::DefaultColliderData DefaultColliderData;
    Core::Player::MovementFSM::Data::Collider::PlayerTriggerColliderData TriggerColliderData;
    Core::Player::MovementFSM::Data::Collider::SlopeData SlopeData;

    void Initialize(Engine::GameObject& object) { CapsuleColliderData.Initialize(object); }
    /// Height × (1 − step share), centre raised by half the cut, radius at most half the height.
    void CalculateCapsuleColliderDimensions();
    void SetColRadius(float radius);
    void SetColHeight(float height);
    void SetColCenter(float centerY);

    static void Reflect(Engine::TypeBuilder<CapsuleColliderUtility>& b);
};

} // namespace Utils
