/*
 * Enters the game's component and asset types in the engine's registry, each under its class name
 * without namespaces. RegisterTypes does its work once: the engine's own types first, then the
 * types listed here, then the groups behind the Detail functions, and last the cheat panel view
 * and the remote server settings. Components go through RegisterComponent and assets through
 * RegisterAssetType, and AddValueCheck ties a check function to some of them. The body itself
 * loads no asset and calls no check; it only hands the functions over.
 */
#include "Scripts/GameTypes.h"

#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/Core/CameraSystem/Data/CameraMainData.h"
#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/CameraSystem/FirstPersonHands.h"
#include "Scripts/Core/CameraSystem/ThirdPersonCameraController.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Player/MovementFSM/Data/PlayerMovementFsmData.h"
#include "Scripts/Common/SpawnPoint/AiSpawnPoint.h"
#include "Scripts/Common/SpawnPoint/ObjectSpawnPoint.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartProxy.h"
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"
#include "Plugins/WirraUi/UiView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/InteractionLogic/PhysicEntityDamagable.h"
#include "Scripts/Core/Entity/PhysicEntityContext.h"
#include "Scripts/Core/Entity/StepReceiver.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"
#include "Scripts/Core/Entity/Head/BackTankDamagable.h"
#include "Scripts/Core/Entity/Head/HungryHeadContext.h"
#include "Scripts/Core/Entity/Head/JetBombContext.h"
#include "Scripts/Core/Entity/Head/JetHeadContext.h"
#include "Scripts/Core/Entity/Head/SpiderAiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/SpiderHeadContext.h"
#include "Scripts/Core/Factory/AiFactoryData.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/PlayerFactoryData.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Core/Projectile/ReboundProjectile.h"
#include "Scripts/Core/Projectile/RevolverProjectile.h"
#include "Scripts/Core/Projectile/SimpleProjectile.h"
#include "Scripts/Db/ItemsPanel.h"
#include "Scripts/Db/ObjectDataSo.h"
#include "Scripts/Db/ObjectsData.h"
#include "Scripts/Db/PanelsData.h"
#include "Scripts/Core/Services/BossLoop/BossLoopData.h"
#include "Scripts/Db/ShopPanel.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"
#include "Scripts/Ui/CheatPanel/CheatPanelView.h"
#include "Scripts/Settings/RemoteServerSettings.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewItem.h"
#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/AdditionalSimpleButton.h"
#include "Scripts/Ui/Sandbox/PlayerInput/AimInputActionButton.h"
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/WindowButtonElement.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/PanelContent.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"
#include "Scripts/Ui/Widget/ButtonWidget.h"
#include "Scripts/Ui/Widget/NamedButtonWidget.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"
#include "Scripts/Ui/Widget/ShopButtonWidget.h"
#include "Scripts/Ui/WorldSpaceUI.h"
#include "Scripts/Ui/WorldSpaceUiView.h"
#include "Scripts/Ui/WorldSpaceUISO.h"
#include "Scripts/VFXData/VFXBloodStream.h"
#include "Scripts/VFXData/VFXData.h"

#include "Scripts/Installer/InstallerScope.h"
#include "Scripts/Installer/Launch/LaunchInstaller.h"
#include "Scripts/Installer/Project/ProjectAnalyticInstaller.h"
#include "Scripts/Settings/StoreReviewSettings.h"
#include "Scripts/Installer/Project/ProjectInstaller.h"
#include "Scripts/Installer/Project/AdvInstaller.h"
#include "Scripts/Adv/VondraSoSettings.h"
#include "Scripts/Installer/Sandbox/SandboxInstaller.h"
#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"
#include "Scripts/Installer/ScriptableInstallerGenericInterfacesReg.h"

#include "engine/di/AssetRegistration.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/TypeRegistration.h"

namespace Game {

void RegisterTypes() {
    // Kept across calls and set before the work starts, so a repeated call, even one made while
    // the first is still running on the same thread, returns without registering anything twice.
    // Nothing resets it: if a registration threw, a later call would not try again. It is a plain
    // bool without a lock, so the first call has to finish before another thread calls this.
    static bool done = false;
    if (done) return;
    done = true;
    // Placed behind the guard as well, so repeated calls of RegisterTypes do not repeat it.
    Engine::RegisterEngineTypes();
    using Engine::TypeRegistry;
    using Engine::Di::RegisterAssetType;

    // The string is written by hand and does not follow the class: renaming the C++ type leaves
    // the registered name as it was. Because namespaces are left out, two classes with the same
    // short name in different namespaces would need different strings.
    TypeRegistry::RegisterComponent<Installer::InstallerScope>("InstallerScope");
    TypeRegistry::RegisterComponent<Installer::Project::ProjectInstaller>("ProjectInstaller");
    TypeRegistry::RegisterComponent<Installer::Project::ProjectAnalyticInstaller>("ProjectAnalyticInstaller");
    TypeRegistry::RegisterComponent<Installer::Launch::LaunchInstaller>("LaunchInstaller");
    TypeRegistry::RegisterComponent<Installer::Sandbox::SandboxInstaller>("SandboxInstaller");
    // Installers come in both kinds: ProjectInstaller above is a component, while this one is an
    // asset. The call has to match the kind of the class, whatever its name suggests.
    RegisterAssetType<Installer::ScriptableProjectInstaller>("ScriptableProjectInstaller");
    TypeRegistry::RegisterComponent<Installer::Project::AdvInstaller>("AdvInstaller");
    RegisterAssetType<Adv::VondraSoSettings>("VondraSoSettings");
    RegisterAssetType<Installer::SandboxScriptableInstaller>("SandboxScriptableInstaller");
    // The registration is an argument of AddValueCheck, so it has run, and its result is at hand,
    // before the check is attached. The other checked types below use the same nesting; a type
    // registered without it gets no check from this function.
    Engine::AddValueCheck<Settings::StoreReviewSettings>(
        RegisterAssetType<Settings::StoreReviewSettings>("StoreReviewSettings"), Settings::StoreReviewSettings::Check);
    // An asset, unlike SandboxInstaller above, and with a check of its own.
    Engine::AddValueCheck<Installer::Sandbox::SandboxUiInstaller>(
        RegisterAssetType<Installer::Sandbox::SandboxUiInstaller>("SandboxUiInstaller"),
        Installer::Sandbox::SandboxUiInstaller::Check);

    // World model: entities, their controllers, spawn points, factory tables and the catalogue.
    TypeRegistry::RegisterComponent<Core::Entity::EntityContext>("EntityContext");
    TypeRegistry::RegisterComponent<Core::Entity::Characters::CharacterContext>("CharacterContext");
    TypeRegistry::RegisterComponent<Core::Entity::Head::HeadContext>("HeadContext");
    TypeRegistry::RegisterComponent<Core::Entity::Characters::Adapters::AiCharacterAdapter>("AiCharacterAdapter");
    TypeRegistry::RegisterComponent<Core::Entity::Characters::Adapters::PlayerCharacterAdapter>(
        "PlayerCharacterAdapter");
    TypeRegistry::RegisterComponent<Core::Entity::Head::AiHeadAdapter>("AiHeadAdapter");
    TypeRegistry::RegisterComponent<Core::Entity::Head::HungryHeadContext>("HungryHeadContext");
    TypeRegistry::RegisterComponent<Core::Entity::Head::JetHeadContext>("JetHeadContext");
    TypeRegistry::RegisterComponent<Core::Entity::Head::SpiderHeadContext>("SpiderHeadContext");
    // The word order differs between this name and SpiderAiHeadAdapter on the next line. Both
    // strings follow their classes exactly, so neither can be guessed from the other.
    TypeRegistry::RegisterComponent<Core::Entity::Head::AiJetHeadAdapter>("AiJetHeadAdapter");
    TypeRegistry::RegisterComponent<Core::Entity::Head::SpiderAiHeadAdapter>("SpiderAiHeadAdapter");
    TypeRegistry::RegisterComponent<Core::Entity::Head::BackTankDamagable>("BackTankDamagable");
    TypeRegistry::RegisterComponent<Core::Entity::Head::JetBombContext>("JetBombContext");
    TypeRegistry::RegisterComponent<Core::Projectile::ProjectileEntity>("ProjectileEntity");
    TypeRegistry::RegisterComponent<Core::Projectile::SimpleProjectile>("SimpleProjectile");
    TypeRegistry::RegisterComponent<Core::Projectile::ReboundProjectile>("ReboundProjectile");
    TypeRegistry::RegisterComponent<Core::Projectile::RevolverProjectile>("RevolverProjectile");
    // The one component in this list with a value check. It is a lambda that passes only the
    // item's InvIco path to the texture check; the item's other fields are not looked at here.
    Engine::AddValueCheck<Core::Inventory::Items::ItemContext>(
        TypeRegistry::RegisterComponent<Core::Inventory::Items::ItemContext>("ItemContext"),
        [](const Core::Inventory::Items::ItemContext& item, Engine::ILoadContext& ctx) {
            Engine::Render::TextureLibrary::CheckReference(ctx, "InvIco", item.InvIco);
        });
    TypeRegistry::RegisterComponent<Core::Inventory::BaseInventory>("BaseInventory");
    TypeRegistry::RegisterComponent<Core::Inventory::Items::ThrowableEntity>("ThrowableEntity");
    TypeRegistry::RegisterComponent<Common::SpawnPoint::AiSpawnPoint>("AiSpawnPoint");
    TypeRegistry::RegisterComponent<Common::SpawnPoint::ObjectSpawnPoint>("ObjectSpawnPoint");
    TypeRegistry::RegisterComponent<Outline::OutlineHighLight>("OutlineHighLight");
    TypeRegistry::RegisterComponent<Core::Entity::PhysicEntityContext>("PhysicEntityContext");
    TypeRegistry::RegisterComponent<Core::Entity::StepReceiver>("StepReceiver");
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::MonoInteractProvider>("MonoInteractProvider");
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::CharacterPartProxy>("CharacterPartProxy");
    // The include list has no header named after this class; its declaration arrives through one
    // of the others. The same goes for TactylInputActionButton, VFXContext and
    // GlobalInteractionData, so an include that looks unused may still be needed by this function.
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::EntityDamagable>("EntityDamagable");
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::PhysicEntityDamagable>("PhysicEntityDamagable");
    // The spelling "Enviroment" is part of both the class name and the registered string.
    // Correcting only the string would change the name under which the type is known.
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::EnviromentProjectileInteraction>(
        "EnviromentProjectileInteraction");
    TypeRegistry::RegisterComponent<Core::Entity::InteractionLogic::PlayerInputInteraction>("PlayerInputInteraction");
    TypeRegistry::RegisterComponent<Ui::Sandbox::PlayerInput::PlayerInputView>("PlayerInputView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::PlayerInput::TactylInputActionButton>("TactylInputActionButton");
    TypeRegistry::RegisterComponent<Ui::Sandbox::PlayerInput::AdditionalSimpleButton>("AdditionalSimpleButton");
    TypeRegistry::RegisterComponent<Ui::Sandbox::PlayerInput::AimInputActionButton>("AimInputActionButton");
    TypeRegistry::RegisterComponent<Ui::Sandbox::InventoryPreview::InventoryPreviewView>("InventoryPreviewView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::EnemyUi::EnemyUiView>("EnemyUiView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::InventoryPreview::InventoryPreviewItem>("InventoryPreviewItem");
    TypeRegistry::RegisterComponent<Ui::WorldSpaceUiView>("WorldSpaceUiView");
    // Comes from the WirraUi plugin's namespace, not from the game's Ui namespace as the views
    // around it do.
    TypeRegistry::RegisterComponent<WirraUi::UiMainPageView>("UiMainPageView");
    // Screens: the widgets, the menus' base view and the HUD's tab row.
    TypeRegistry::RegisterComponent<Ui::Widget::ButtonWidget>("ButtonWidget");
    TypeRegistry::RegisterComponent<Ui::Widget::NamedButtonWidget>("NamedButtonWidget");
    TypeRegistry::RegisterComponent<Ui::Widget::OutlineButtonWidget>("OutlineButtonWidget");
    TypeRegistry::RegisterComponent<Ui::Widget::ShopButtonWidget>("ShopButtonWidget");
    TypeRegistry::RegisterComponent<Ui::Sandbox::SelectMenu::SelectMenuMainView>("SelectMenuMainView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::SelectMenu::WindowButtonElement>("WindowButtonElement");
    TypeRegistry::RegisterComponent<Ui::Sandbox::SpawnMenu::PanelContent>("PanelContent");
    TypeRegistry::RegisterComponent<Ui::Sandbox::SpawnMenu::SpawnMenuView>("SpawnMenuView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::SelectMenu::SelectMenuButtonsView>("SelectMenuButtonsView");
    TypeRegistry::RegisterComponent<Ui::Sandbox::CharacterMenu::CharacterMenuView>("CharacterMenuView");
    TypeRegistry::RegisterComponent<VFXData::VFXContext>("VFXContext");
    TypeRegistry::RegisterComponent<VFXData::VFXBloodStream>("VFXBloodStream");
    TypeRegistry::RegisterComponent<Ui::CheatPanel::CheatSettings>("CheatSettings");
    // Three types differ by little more than letter case: WorldSpaceUI and WorldSpaceUiView are
    // components, WorldSpaceUISO is an asset.
    TypeRegistry::RegisterComponent<Ui::WorldSpaceUI>("WorldSpaceUI");
    Engine::AddValueCheck<Ui::WorldSpaceUISO>(RegisterAssetType<Ui::WorldSpaceUISO>("WorldSpaceUISO"),
                                              Ui::WorldSpaceUISO::Check);
    // This type and the next share the InteractionLogic namespace with components registered
    // above, but both are assets.
    RegisterAssetType<Core::Entity::InteractionLogic::GlobalInteractionData>("GlobalInteractionData");
    RegisterAssetType<Core::Entity::InteractionLogic::GlobalCharacterDamageInteraction>(
        "GlobalCharacterDamageInteraction");
    RegisterAssetType<Core::HealthSystem::DamageBehaviourData>("DamageBehaviourData");
    // The class has the same name as its namespace, hence the doubled VFXData. Its check is called
    // CheckCounts, not Check as in the other types that bring their own.
    Engine::AddValueCheck<VFXData::VFXData>(RegisterAssetType<VFXData::VFXData>("VFXData"),
                                            VFXData::VFXData::CheckCounts);
    // CharacterDataSo::Check loads the asset at FactoryData::CONTENT_PATH, casts it to this type
    // and searches its rows for the character's PlayerId. Without this registration the table
    // could not be loaded as a FactoryData, and that search would be left out.
    RegisterAssetType<Core::Factory::FactoryData>("FactoryData");
    RegisterAssetType<Core::Factory::AiFactoryData>("AiFactoryData");
    RegisterAssetType<Core::Factory::PlayerFactoryData>("PlayerFactoryData");
    // Registered without a check of its own. The checks of ItemsPanel and PanelsData load the
    // catalogue by CATALOGUE_PATH and reach it through the IObjectsData interface.
    RegisterAssetType<Db::ObjectsData>("ObjectsData");
    // Only the record assets are registered, not the record classes: a CharacterObjectData is
    // reached as the Model field of its asset. The order of this line and the FactoryData one does
    // not matter to the check, which is only stored here and needs the table when a character is
    // loaded.
    Engine::AddValueCheck<Db::CharacterDataSo>(RegisterAssetType<Db::CharacterDataSo>("CharacterDataSo"),
                                               Db::CharacterDataSo::Check);
    // This asset and the inventory one declare no Check, so none is attached; only characters have
    // a player body to look up.
    RegisterAssetType<Db::ItemObjectDataSo>("ItemObjectDataSo");
    RegisterAssetType<Db::InventoryObjectDataSo>("InventoryObjectDataSo");
    // The two checks divide the work: this one looks inside a page, for example at an element
    // whose category is unknown, while that of PanelsData compares pages, for example when two of
    // them list the same element. Dropping either leaves its half of the mistakes unreported.
    Engine::AddValueCheck<Db::ItemsPanel>(RegisterAssetType<Db::ItemsPanel>("ItemsPanel"), Db::ItemsPanel::Check);
    Engine::AddValueCheck<Db::PanelsData>(RegisterAssetType<Db::PanelsData>("PanelsData"), Db::PanelsData::Check);
    Engine::AddValueCheck<Core::Services::BossLoop::BossLoopData>(
        RegisterAssetType<Core::Services::BossLoop::BossLoopData>("BossLoopData"),
        Core::Services::BossLoop::BossLoopData::Check);
    // ShopPanel declares no Check, so a lambda stands in for one. It reads the icon path through
    // the public getter because the field is private.
    Engine::AddValueCheck<Db::ShopPanel>(
        RegisterAssetType<Db::ShopPanel>("ShopPanel"), [](const Db::ShopPanel& panel, Engine::ILoadContext& ctx) {
            Engine::Render::TextureLibrary::CheckReference(ctx, "PanelIcon", panel.PanelIcon());
        });
    // A type of its own although it adds no fields, because PanelsData holds its tickets tab as a
    // TicketsShopPanel. PanelsData::Check compares the tab's id with TICKETS_TAB_ID.
    RegisterAssetType<Db::TicketsShopPanel>("TicketsShopPanel");
    // Player control: the camera rig.
    TypeRegistry::RegisterComponent<Core::CameraSystem::FirstPersonCameraController>("FirstPersonCameraController");
    TypeRegistry::RegisterComponent<Core::CameraSystem::ThirdPersonCameraController>("ThirdPersonCameraController");
    TypeRegistry::RegisterComponent<Core::CameraSystem::FirstPersonHands>("FirstPersonHands");
    // The rig's components are registered above; this and the movement data are assets.
    RegisterAssetType<Core::CameraSystem::Data::CameraMainData>("CameraMainData");
    RegisterAssetType<Core::Player::MovementFSM::Data::PlayerMovementFsmData>("PlayerMovementFsmData");
    // From here on, each call stands for a whole group of types registered elsewhere. The groups
    // rely on the guard at the top of this function to run once, so they should be reached through
    // RegisterTypes and not called directly.
    Detail::RegisterAnimationTypes();
    Detail::RegisterBodyTypes();
    Detail::RegisterDamageTypes();
    Detail::RegisterItemTypes();
    Detail::RegisterItemModelTypes();
    Detail::RegisterFirearmTypes();
    Detail::RegisterWeaponTypes();
    Detail::RegisterExplosiveTypes();
    Detail::RegisterAiTaskTypes();
    Detail::RegisterPathfindingTypes();
    Detail::RegisterAiTypes();
    Detail::RegisterTicketTypes();
    // The cheat panel and the remote access check.
    TypeRegistry::RegisterComponent<Ui::CheatPanel::CheatPanelView>("CheatPanelView");
    // An asset with a check of its own, attached in the same way as the settings near the top; the
    // cheat panel view before it is a component without one.
    Engine::AddValueCheck<Settings::RemoteServerSettings>(
        RegisterAssetType<Settings::RemoteServerSettings>("RemoteServerSettings"),
        Settings::RemoteServerSettings::Check);
}

} // namespace Game
