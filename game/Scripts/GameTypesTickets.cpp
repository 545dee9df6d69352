/*
 * Registers the ticket, world-button, supply and shop classes as scene components, all through the
 * same plain call with no value checks. They come from several namespaces, and the strings drop
 * those qualifiers.
 */
#include "Scripts/Core/Entity/InteractionLogic/ItemSupplyInteraction.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/Project/TicketsInstaller.h"
#include "Scripts/Ticket/TicketCountView.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuView.h"
#include "Scripts/Ui/WorldSpaceButton.h"

#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterTicketTypes() {
    using namespace Core::Entity::InteractionLogic;
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Installer::Project::TicketsInstaller>("TicketsInstaller");
    TypeRegistry::RegisterComponent<Ticket::TicketCountView>("TicketCountView");
    TypeRegistry::RegisterComponent<Ui::WorldSpaceButton>("WorldSpaceButton");
    // No include is named after this class; search for the class name to find it.
    TypeRegistry::RegisterComponent<Ui::WorldSpaceSupplyBox>("WorldSpaceSupplyBox");
    // The supply and pick-up interactions are three separate entries, so content picks the variant
    // by its exact name.
    TypeRegistry::RegisterComponent<ItemSupplyInteraction>("ItemSupplyInteraction");
    TypeRegistry::RegisterComponent<ContainerItemSupplyInteraction>("ContainerItemSupplyInteraction");
    TypeRegistry::RegisterComponent<ItemPickUpInteraction>("ItemPickUpInteraction");
    TypeRegistry::RegisterComponent<Ui::Sandbox::ShopMenu::ShopMenuView>("ShopMenuView");
}

} // namespace Game::Detail
