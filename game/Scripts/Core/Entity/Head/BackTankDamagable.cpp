/*
 * Turns a remote charge's blast into a one-time break of the tank. OnSnap arms it when the stuck
 * object carries a RemoteExplosionEntity, and Handle later swaps the models and switches off the
 * linked item. A blast that arrives before such a snap has no effect.
 */
#include "Scripts/Core/Entity/Head/BackTankDamagable.h"

#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Ai/Sensor/InventorySensor.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Core::Entity::Head {

void BackTankDamagable::OnSnap(Inventory::Items::SnapObject& snapObject) {
    if (snapObject.GetGameObject().GetComponent<Inventory::Items::Weapon::RemoteExplosionEntity>()) _canBroken = true;
}

void BackTankDamagable::Handle() {
    if (_isBroken || !_canBroken) return;
    _isBroken = true;
    if (auto* whole = _notBroken.Get()) whole->GetGameObject().SetActive(false);
    if (auto* broken = _broken.Get()) broken->GetGameObject().SetActive(true);
    auto* head = dynamic_cast<HeadContext*>(TargetContext.Get());
    // The item is reached through the head, its AI controller and the sensor. If one of these is
    // absent, the tank still breaks visibly but no item is disabled.
    auto* adapter = head ? dynamic_cast<AiHeadAdapter*>(head->CurrentAdapter.Get()) : nullptr;
    if (Ai::Sensor::BlackboardAiInventorySensor* sensor = adapter ? adapter->AiInventorySensor() : nullptr)
        sensor->DisableItem(_itemData.get());
}

void BackTankDamagable::Reflect(Engine::TypeBuilder<BackTankDamagable>& b) {
    b.Base<InteractionLogic::EntityDamagable>()
        .Field("_itemData", &BackTankDamagable::_itemData)
        .Field("_notBroken", &BackTankDamagable::_notBroken)
        .Field("_broken", &BackTankDamagable::_broken);
}

} // namespace Core::Entity::Head
