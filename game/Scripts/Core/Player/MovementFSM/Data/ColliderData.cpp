#include "Scripts/Core/Player/MovementFSM/Data/ColliderData.h"

#include "engine/scene/GameObject.h"

namespace Core::Player::MovementFSM::Data::Collider {

void CapsuleColliderData::Initialize(Engine::GameObject& object) {
    if (Collider) return;
    Collider = object.GetComponent<Engine::Physics::CapsuleCollider>();
    UpdateColliderData();
}

void CapsuleColliderData::UpdateColliderData() {
    Engine::Physics::CapsuleCollider* capsule = Collider.Get();
    if (!capsule) return;
    ColliderCenterInLocalSpace = capsule->Center();
    Engine::Vector3 min, max;
    capsule->GetBounds(min, max);
    ColliderVerticalExtents = {0, (max.y - min.y) / 2, 0};
}

void PlayerTriggerColliderData::Initialize() {
    Engine::Physics::BoxCollider* box = GroundCheckCollider.Get();
    if (!box) return;
    Engine::Vector3 min, max;
    box->GetBounds(min, max);
    GroundCheckColliderVerticalExtents = (max - min) / 2.0f;
}

} // namespace Core::Player::MovementFSM::Data::Collider
