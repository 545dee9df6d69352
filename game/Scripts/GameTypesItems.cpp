/*
 * Brings in what items are built from: weapon and origin components, the drag interactions, and
 * the action assets. Components belong to scene objects and go to TypeRegistry; the actions and
 * settings are data and go through RegisterAssetType. The generic origin provider is the one entry
 * with a value check.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Actions/Impl/AimAction.h"
#include "Scripts/Core/Actions/Impl/CreateItemAction.h"
#include "Scripts/Core/Actions/Impl/DeleteItemAction.h"
#include "Scripts/Core/Actions/Impl/DragItemAction.h"
#include "Scripts/Core/Actions/Impl/MeleeLegKickAction.h"
#include "Scripts/Core/Actions/Impl/MeleePunchAction.h"
#include "Scripts/Core/Actions/Impl/RemoteDetonateAction.h"
#include "Scripts/Core/Actions/Impl/ShootingAction.h"
#include "Scripts/Core/Actions/Impl/ThrowingAction.h"
#include "Scripts/Core/Actions/Impl/ZoomAction.h"
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/PuppetPartDragInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/SnapDragInteraction.h"
#include "Scripts/Core/Inventory/Items/Weapon/GravyGun.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContext.h"
#include "Scripts/Core/Services/DragInteractionData.h"
#include "Scripts/Core/Inventory/Origins/CharacterOriginProvider.h"
#include "Scripts/Core/Inventory/Origins/GenericOriginProvider.h"

#include "engine/di/AssetRegistration.h"
#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterItemTypes() {
    using Engine::TypeRegistry;
    using Engine::Di::RegisterAssetType;
    namespace Origins = Core::Inventory::Origins;
    // WeaponContext is registered under its own name here; the more specific weapon contexts are
    // separate entries made by the firearm and weapon functions.
    TypeRegistry::RegisterComponent<Core::Inventory::Items::Weapon::WeaponContext>("WeaponContext");
    TypeRegistry::RegisterComponent<Core::Inventory::Items::Weapon::GravyGun>("GravyGun");
    TypeRegistry::RegisterComponent<Origins::CharacterOriginProvider>("CharacterOriginProvider");
    namespace Interaction = Core::Entity::InteractionLogic;
    // Each drag interaction has its own entry, so content must name the exact variant it wants.
    TypeRegistry::RegisterComponent<Interaction::DragInteraction>("DragInteraction");
    TypeRegistry::RegisterComponent<Interaction::PuppetPartDragInteraction>("PuppetPartDragInteraction");
    TypeRegistry::RegisterComponent<Interaction::SnapDragInteraction>("SnapDragInteraction");
    // An asset among components: the drag settings are data, apart from the interaction components
    // above.
    RegisterAssetType<Core::Services::DragInteractionData>("DragInteractionData");
    // CharacterOriginProvider is registered without a check, while this provider has its static
    // Check attached to the registration that the inner call returns.
    Engine::AddValueCheck<Origins::GenericOriginProvider>(
        TypeRegistry::RegisterComponent<Origins::GenericOriginProvider>("GenericOriginProvider"),
        Origins::GenericOriginProvider::Check);
    // Registered as an asset in its own right, next to the single actions that follow.
    RegisterAssetType<Core::Actions::ScriptableActionsData>("ScriptableActionsData");
    namespace Impl = Core::Actions::Impl;
    // Actions are assets, not components. A new action needs both its include and a line here, or
    // content has no registered name for it.
    RegisterAssetType<Impl::AimAction>("AimAction");
    RegisterAssetType<Impl::CreateItemAction>("CreateItemAction");
    RegisterAssetType<Impl::DeleteItemAction>("DeleteItemAction");
    RegisterAssetType<Impl::DragItemAction>("DragItemAction");
    RegisterAssetType<Impl::MeleeLegKickAction>("MeleeLegKickAction");
    RegisterAssetType<Impl::MeleePunchAction>("MeleePunchAction");
    RegisterAssetType<Impl::RemoteDetonateAction>("RemoteDetonateAction");
    RegisterAssetType<Impl::ShootingAction>("ShootingAction");
    // A separate entry from ShootingAction, although no include is named after it.
    RegisterAssetType<Impl::SniperShootingAction>("SniperShootingAction");
    RegisterAssetType<Impl::ThrowingAction>("ThrowingAction");
    RegisterAssetType<Impl::ZoomAction>("ZoomAction");
}

} // namespace Game::Detail
