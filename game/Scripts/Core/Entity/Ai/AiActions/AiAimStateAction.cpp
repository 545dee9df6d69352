/*
 * Switches the aim rig on, eases its target toward the entity's look-at point and switches the rig
 * off at stop. The action has no successful end of its own: it runs until the entity is gone or it
 * is stopped. The rig lookup is a free function that other aim actions can share.
 */
#include "Scripts/Core/Entity/Ai/AiActions/AiAimStateAction.h"

namespace Core::Entity::Ai::AiActions {

std::shared_ptr<AnimationRigging::RigElementController> FindRig(AnimationRigging::IRigProvider* rigs,
                                                                const std::string& name) {
    if (!rigs) return nullptr;
    auto found = rigs->Rigs().find(name);
    return found == rigs->Rigs().end() ? nullptr : found->second;
}

void AiAimStateAction::OnExecute() {
    _rig = FindRig(RigProvider.value(), AIM_RIG);
    _rigTarget = _rig ? _rig->RigTarget : Engine::Handle<Engine::Transform>();
    if (_rig) _rig->EnableRig();
}

void AiAimStateAction::OnUpdate() {
    EntityContext* entity = Target.value().Get();
    if (!entity) {
        EndAction(false);
        return;
    }
    Engine::Transform* rigTarget = _rigTarget.Get();
    Engine::Transform* lookAt = entity->LookAtTransform();
    // Without a rig or look-at point the action keeps running and just moves nothing this frame.
    if (!rigTarget || !lookAt) return;
    // At speed 4 a 0.02 s frame covers 0.08 of the remaining way; the clamp stops a long frame
    // from overshooting.
    const float t = Engine::Math::Clamp01(DeltaTime() * AimSpeed.value());
    rigTarget->SetPosition(Engine::Math::Lerp(rigTarget->Position(), lookAt->Position(), t));
}

void AiAimStateAction::OnStop(bool) {
    if (_rig) _rig->DisableRig();
    _rig.reset();
}

} // namespace Core::Entity::Ai::AiActions
