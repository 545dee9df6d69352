/*
 * Switches a body between following its animation and hanging loose, by setting the balance state
 * and fading the ragdoll's weights. Enabling fades them to 0 and disabling to 1. Death is final:
 * once it is recorded, the body can no longer be pinned again.
 */
#include "Scripts/Core/Entity/Characters/CharacterRagDollManager.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/tween/Tweens.h"

namespace Core::Entity::Characters {

CharacterRagDollManager::CharacterRagDollManager(CharacterContext* context) : _context(context) {}

void CharacterRagDollManager::EnableRagDoll() {
    CharacterContext* context = _context.Get();
    if (!context) return;
    if (auto* balance = context->RagdollBehaviour.Get()) balance->SetState(Engine::Ragdoll::BalanceState::Unpinned);
    SetPuppetWeight(0, 0, true, WEIGHT_LERP_DURATION);
}

void CharacterRagDollManager::DisableRagDoll() {
    if (_death) return;
    CharacterContext* context = _context.Get();
    if (!context) return;
    if (auto* balance = context->RagdollBehaviour.Get()) balance->SetState(Engine::Ragdoll::BalanceState::Puppet);
    SetPuppetWeight(1, 1, true, WEIGHT_LERP_DURATION);
}

// The flag is set first and a repeated call returns at once, so the ragdoll is killed a single
// time. EnableRagDoll does not test the flag, which lets it still loosen the body here.
void CharacterRagDollManager::Death() {
    if (_death) return;
    _death = true;
    if (CharacterContext* context = _context.Get())
        if (auto* ragdoll = context->Ragdoll()) ragdoll->Kill();
    EnableRagDoll();
}

void CharacterRagDollManager::SetPuppetWeight(int pinWeight, int muscleWeight, bool smooth, float lerpDuration) {
    CharacterContext* context = _context.Get();
    if (!context) return;
    Engine::Ragdoll::ActiveRagdoll* ragdoll = context->Ragdoll();
    if (!ragdoll) return;
    if (!smooth) {
        ragdoll->PinWeight = static_cast<float>(pinWeight);
        ragdoll->MuscleWeight = static_cast<float>(muscleWeight);
        return;
    }
    // The running fade is stopped so that two tweens never write the same weights. The new one
    // starts from the current pin weight: a fade to 0 interrupted at 0.4 turns back from 0.4
    // towards 1 without a jump.
    _puppetWeightTween.Kill();
    Engine::Handle<Engine::Ragdoll::ActiveRagdoll> target = ragdoll;
    _puppetWeightTween = Engine::Tween::Tweens::FromTo(ragdoll->PinWeight, static_cast<float>(pinWeight), lerpDuration,
                                                       [target](float value) {
                                                           // Looked up through the handle on every tick, since
                                                           // the ragdoll may be gone before the fade ends.
                                                           if (auto* r = target.Get()) {
                                                               r->PinWeight = value;
                                                               r->MuscleWeight = value;
                                                           }
                                                       });
    _puppetWeightTween.SetLink(context->DestroyToken());
}

} // namespace Core::Entity::Characters
