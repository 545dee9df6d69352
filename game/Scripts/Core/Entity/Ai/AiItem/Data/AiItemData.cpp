/*
 * Joins the settings assets to the runtime AI items. For inventory weapons, IsApplicable tests the
 * item's runtime type and CreateAiItem then wraps that item; the tongue needs only an owner. Each
 * factory passes the asset itself as the item's data, so items made from one asset share its
 * values and a setter call on the asset shows in all of them. The Reflect methods bind content
 * field names to members, with derived settings adding theirs on top of their base's.
 */
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

#include "Scripts/Core/Entity/Ai/AiItem/AiItemContextDecorator.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemContextedData.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
#include "Scripts/Core/Entity/Ai/AiItem/ShootingAiItemContext.h"
#include "Scripts/Core/Entity/Ai/AiItem/SpawnAiItemContext.h"
#include "Scripts/Core/Entity/Ai/AiItem/ThrowableAiItemContext.h"
#include "Scripts/Core/Entity/Ai/AiItem/TongueAiItem.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/audio/AudioClipField.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::Ai::AiItem::Data {

using Inventory::Items::ItemContext;
using Inventory::Items::Weapon::ProjectileWeaponContext;
using Inventory::Items::Weapon::SpawnLifeEntityWeaponContext;
using Inventory::Items::Weapon::ThrowableWeaponContext;

// Registered on the common asset class, so derived settings get these fields through their Base
// call.
void AiItemDataAsset::Reflect(Engine::TypeBuilder<AiItemDataAsset>& b) {
    b.Field("AttackRange", &AiItemDataAsset::_attackRange)
        .Field("SelfEnd", &AiItemDataAsset::_selfEnd)
        .Field("Cooldown", &AiItemDataAsset::_cooldown)
        .Field("ConstPriority", &AiItemDataAsset::_constPriority)
        .Field("UseItemDuration", &AiItemDataAsset::_useItemDuration)
        .Field("Damage", &AiItemDataAsset::_damage)
        .Field("UseRig", &AiItemDataAsset::_useRig)
        .Field("RigName", &AiItemDataAsset::_rigName);
}

bool ProjectileWeaponAiItemContextedData::IsApplicable(ItemContext* item) const {
    // A null item fails the cast too and is simply not applicable.
    if (!dynamic_cast<ProjectileWeaponContext*>(item)) return false;
    // ItemId matters only with UniqueWeapon set: otherwise any firearm matches, whatever ItemId
    // holds.
    return !UniqueWeapon || item->ItemId == ItemId;
}

// Call this only for an item that passed IsApplicable, as the cast below gives null for another
// type. The asset must already be owned by a shared_ptr, or shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<AiItemContextDecorator> ProjectileWeaponAiItemContextedData::CreateAiItem(ItemContext* item,
                                                                                          EntityContext* owner) {
    auto made = std::make_shared<ShootingAiItemContext>(
        std::static_pointer_cast<IAiItemData>(std::static_pointer_cast<AiItemDataAsset>(shared_from_this())),
        dynamic_cast<ProjectileWeaponContext*>(item), owner);
    // Must follow construction: the decorator's SetUid reads the uid from the context stored by
    // the constructor.
    made->Created();
    return made;
}

void ProjectileWeaponAiItemContextedData::Reflect(Engine::TypeBuilder<ProjectileWeaponAiItemContextedData>& b) {
    b.Base<AiItemContextedData>()
        .Field("UniqueWeapon", &ProjectileWeaponAiItemContextedData::UniqueWeapon)
        .Field("ItemId", &ProjectileWeaponAiItemContextedData::ItemId);
}

bool ThrowableWeaponAiItemContextedData::IsApplicable(ItemContext* item) const {
    // Types derived from the throwable weapon match as well, so they need no settings class of
    // their own.
    return dynamic_cast<ThrowableWeaponContext*>(item) != nullptr;
}

std::shared_ptr<AiItemContextDecorator> ThrowableWeaponAiItemContextedData::CreateAiItem(ItemContext* item,
                                                                                         EntityContext* owner) {
    // The new item shares ownership of this asset, which therefore lives at least as long as the
    // item keeps its data.
    auto made = std::make_shared<ThrowableAiItemContext>(
        std::static_pointer_cast<IAiItemData>(std::static_pointer_cast<AiItemDataAsset>(shared_from_this())),
        dynamic_cast<ThrowableWeaponContext*>(item), owner);
    made->Created();
    return made;
}

bool SpawnAiItemContextData::IsApplicable(ItemContext* item) const {
    // A test by type alone: there is no filter by ItemId as there is for firearms.
    return dynamic_cast<SpawnLifeEntityWeaponContext*>(item) != nullptr;
}

std::shared_ptr<AiItemContextDecorator> SpawnAiItemContextData::CreateAiItem(ItemContext* item, EntityContext* owner) {
    auto made = std::make_shared<SpawnAiItemContext>(
        std::static_pointer_cast<IAiItemData>(std::static_pointer_cast<AiItemDataAsset>(shared_from_this())),
        dynamic_cast<SpawnLifeEntityWeaponContext*>(item), owner);
    // Gives the item its uid before the caller sees it, so it can be matched to its inventory item
    // from the start.
    made->Created();
    return made;
}

std::shared_ptr<AbstractAiItem> TongueAiItemData::CreateAiItem(EntityContext* owner) {
    // The downcast is valid because the object is this very TongueAiItemData; the item gets the
    // concrete type and can read the tongue's own fields.
    auto self = std::static_pointer_cast<TongueAiItemData>(shared_from_this());
    // An owner that is not a HeadContext becomes null here, and the item is still made.
    auto made = std::make_shared<TongueAiItem>(self, dynamic_cast<Head::HeadContext*>(owner));
    made->Created();
    return made;
}

void TongueAiItemData::Reflect(Engine::TypeBuilder<TongueAiItemData>& b) {
    b.Base<GenericAiItemData>()
        .Field("HandleForwardDuration", &TongueAiItemData::HandleForwardDuration)
        .Field("ForwardSpeed", &TongueAiItemData::ForwardSpeed)
        .Field("HandleBackDuration", &TongueAiItemData::HandleBackDuration)
        .Field("BackSpeed", &TongueAiItemData::BackSpeed)
        .Field("StartEat", &TongueAiItemData::StartEat)
        .Field("EndEat", &TongueAiItemData::EndEat)
        .Field("DistanceThreshold", &TongueAiItemData::DistanceThreshold)
        .Field("MeatFXName", &TongueAiItemData::MeatFXName);
}

} // namespace Core::Entity::Ai::AiItem::Data
