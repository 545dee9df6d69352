/*
 * Places a hand target from its grip, doing nothing if either is gone.
 */
#include "Scripts/Core/Inventory/Items/IKBindUpdater.h"

namespace Core::Inventory::Items {

void IKBindUpdater::Update() const {
    Engine::Transform* target = IKTarget.Get();
    const Engine::Transform* grip = IKBindTarget.Get();
    if (!target || !grip) return;
    // PosOffset is in world axes, so it does not turn with the grip.
    target->SetPositionAndRotation(grip->Position() - PosOffset, grip->Rotation() * RotOffset);
}

} // namespace Core::Inventory::Items
