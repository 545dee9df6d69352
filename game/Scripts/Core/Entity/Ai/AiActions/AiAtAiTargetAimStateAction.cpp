/*
 * Aims a rig, and optionally the agent itself, at an AI target for as long as an item is in use.
 * The start settles which rig applies, each update checks the end conditions before moving
 * anything, and the stop releases both rig and item. With no item, only the loss of the target
 * ends the action from within.
 */
#include "Scripts/Core/Entity/Ai/AiActions/AiAtAiTargetAimStateAction.h"

#include "Scripts/Core/Entity/Ai/AiActions/AiAimStateAction.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

#include <glm/gtc/quaternion.hpp>

namespace Core::Entity::Ai::AiActions {

void AiAtAiTargetAimStateAction::OnExecute() {
    _item = Item.value();
    if (!WithoutItem) {
        if (!_item) {
            EndAction(false);
            return;
        }
        // An item that needs no rig succeeds here, before any rig is enabled, so OnStop finds none
        // to disable.
        if (_item->AiItemData() && !_item->AiItemData()->UseRig()) {
            EndAction(true);
            return;
        }
    }
    // WithoutItem only permits a missing item; one that is present still names the rig and limits
    // the duration.
    const std::string rigName = _item && _item->AiItemData() ? _item->AiItemData()->RigName() : GenericRigName;
    _rig = FindRig(RigProvider.value(), rigName);
    _rigTarget = _rig ? _rig->RigTarget : Engine::Handle<Engine::Transform>();
    if (_rig) _rig->EnableRig();
}

void AiAtAiTargetAimStateAction::OnUpdate() {
    const auto target = Target.value();
    // Checked before the item, so a target lost in the frame the use time runs out still counts as
    // failure.
    if (!target || !target->IsActive()) {
        EndAction(false);
        return;
    }
    if (_item && (elapsedTime() >= _item->UseActionDuration() || !_item->InUse())) {
        EndAction(true);
        return;
    }
    const Engine::Vector3 point = target->LookAtPoint();
    if (RotatePlayer) TurnAgentToward(point);
    if (Engine::Transform* rigTarget = _rigTarget.Get()) {
        const float t = Engine::Math::Clamp01(DeltaTime() * AimSpeed.value() * RIG_SPEED_FACTOR);
        rigTarget->SetPosition(Engine::Math::Lerp(rigTarget->Position(), point, t));
    }
}

void AiAtAiTargetAimStateAction::TurnAgentToward(const Engine::Vector3& point) {
    auto* self = agent<Engine::Transform>();
    if (!self) return;
    Engine::Vector3 dir = Engine::Math::Normalize(point - self->Position());
    // Dropping the height keeps the goal rotation level, so the agent does not tilt toward higher
    // or lower targets.
    dir.y = 0;
    const Engine::Quaternion look = Engine::Math::LookRotation(dir);
    const float t = Engine::Math::Clamp01(DeltaTime() * AimSpeed.value());
    self->SetRotation(glm::normalize(glm::slerp(self->Rotation(), look, t)));
}

void AiAtAiTargetAimStateAction::OnStop(bool) {
    if (_rig) _rig->DisableRig();
    _rig.reset();
    _item.reset();
}

} // namespace Core::Entity::Ai::AiActions
