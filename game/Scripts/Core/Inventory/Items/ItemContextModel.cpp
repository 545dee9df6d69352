// The model side of a held item: which model each view shows, where it sits, the hand grips and the
// first-person animation sequencer.
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/scene/FieldTraits.h"

namespace Core::Inventory::Items {

void ItemContext::CopyModelSettings(const ItemContext&) {}

void ItemContext::ReflectModelFields(Engine::TypeBuilder<ItemContext>&) {}

void ItemContext::FindModelHolder() {}

void ItemContext::InitFirstPersonAnimation() {}

void ItemContext::UpdateModel() {}

void ItemContext::DisposeModel() {}

void ItemContext::DestroyModelInstances() {}

ItemModel* ItemContext::GetModel(bool) const { return nullptr; }

Engine::Transform* ItemContext::ModelOrigin(bool) const { return nullptr; }

ItemAnimationBehaviour* ItemContext::AnimationBehaviour() const { return nullptr; }

void ItemContext::PlayAnim(int) {}

void ItemContext::StopAnimation() {}

void ItemContext::SpawnInstance() {}

void ItemContext::PrepareModel() { SpawnInstance(); }

void ItemContext::EquipModel() { PrepareModel(); }

void ItemContext::Unequip() {}

} // namespace Core::Inventory::Items
