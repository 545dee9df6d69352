/*
 * Spreads a drag on one limb to the whole body through a handle to that body. Each call looks the
 * body up again and skips the ragdoll or outline when it is missing, while the base drag still
 * begins and ends.
 */
#include "Scripts/Core/Entity/InteractionLogic/PuppetPartDragInteraction.h"

#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void PuppetPartDragInteraction::OnBeginDrag(const Engine::Vector3& refPoint) {
    // The body goes limp before the base starts the drag, so the limb is not picked up while the
    // ragdoll is still off.
    if (auto* body = CharacterContext.Get(); body && body->RagDollManager()) body->RagDollManager()->EnableRagDoll();
    DragInteraction::OnBeginDrag(refPoint);
}

void PuppetPartDragInteraction::OnEndDrag() {
    if (auto* body = CharacterContext.Get(); body && body->RagDollManager()) body->RagDollManager()->DisableRagDoll();
    DragInteraction::OnEndDrag();
}

void PuppetPartDragInteraction::EnableOutline() {
    if (auto* body = CharacterContext.Get(); body && body->CharacterOutline) body->CharacterOutline->Enable();
}

void PuppetPartDragInteraction::DisableOutline() {
    if (auto* body = CharacterContext.Get(); body && body->CharacterOutline) body->CharacterOutline->Disable();
}

void PuppetPartDragInteraction::SetContext(Characters::CharacterContext* context) { CharacterContext = context; }

void PuppetPartDragInteraction::Reflect(Engine::TypeBuilder<PuppetPartDragInteraction>& b) {
    b.Base<DragInteraction>().Field("CharacterContext", &PuppetPartDragInteraction::CharacterContext);
}

} // namespace Core::Entity::InteractionLogic
