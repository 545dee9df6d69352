/*
 * Turns a press into the opposite of the aim that the holder's rig reports at that moment. Binding
 * caches the item's owner, a press reads that body's IsAiming through its current adapter, and
 * deselection asks for no aim whatever the rig reports.
 */
#include "Scripts/Core/Actions/Impl/AimAction.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"

namespace Core::Actions::Impl {

void AimAction::SetContext(Entity::EntityContext* context) {
    ItemEntityAction::SetContext(context);
    auto* item = Context();
    Owner = item ? dynamic_cast<Entity::Characters::CharacterContext*>(item->Owner()) : nullptr;
}

void AimAction::OnInputDown() {
    auto* item = Context();
    if (!item) return;
    // Stays false when the owner is no body or has no adapter or rig, so the press then asks for
    // the aim to be raised.
    bool aiming = false;
    auto* body = Owner.Get();
    auto* adapter = body ? body->CurrentAdapter.Get() : nullptr;
    auto* aim = adapter ? adapter->AimController.Get() : nullptr;
    if (aim && aim->IsAiming()) aiming = aim->IsAiming()->Value();
    item->TryAimState(!aiming);
}

void AimAction::OnDeselect() {
    if (auto* item = Context()) item->TryAimState(false);
}

} // namespace Core::Actions::Impl
