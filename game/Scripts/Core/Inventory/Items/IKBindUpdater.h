#pragma once
// One hand grip of a held item: each late frame the rig's target is moved onto the grip point, less a
// position offset and turned by a rotation offset.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Core::Inventory::Items {

struct IKBindUpdater {
    /// The target transform of the rig that bends the hand.
    Engine::Handle<Engine::Transform> IKTarget;
    /// The grip point on the item's model.
    Engine::Handle<Engine::Transform> IKBindTarget;
    /// Subtracted from the grip point's position.
    Engine::Vector3 PosOffset{0};
    /// Applied after the grip point's rotation.
    Engine::Quaternion RotOffset = Engine::Math::Identity();

    /// Target position = grip position - PosOffset, rotation = grip rotation * RotOffset; nothing when
    /// either transform is gone.
    void Update() const;
};

} // namespace Core::Inventory::Items
