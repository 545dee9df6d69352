/*
 * Passes both ends of a drag to the base first, then to the linked snap object, which detaches at
 * the start and may attach again at the end.
 */
#include "Scripts/Core/Entity/InteractionLogic/SnapDragInteraction.h"

#include "Scripts/Core/Inventory/Items/SnapObject.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void SnapDragInteraction::OnBeginDrag(const Engine::Vector3& refPoint) {
    DragInteraction::OnBeginDrag(refPoint);
    // With no live snap object the drag still runs.
    if (auto* snap = _snap.Get()) snap->Detach();
}

void SnapDragInteraction::OnEndDrag() {
    DragInteraction::OnEndDrag();
    if (auto* snap = _snap.Get()) snap->AllowAttach();
}

void SnapDragInteraction::Reflect(Engine::TypeBuilder<SnapDragInteraction>& b) {
    b.Base<DragInteraction>().Field("_snap", &SnapDragInteraction::_snap);
}

} // namespace Core::Entity::InteractionLogic
