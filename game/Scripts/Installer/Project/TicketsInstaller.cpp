/*
 * Adds three registrations to the project scope with no template, parameter or condition, so none
 * of them is skipped. Reflect is empty because the installer has no fields for content to fill.
 */
#include "Scripts/Installer/Project/TicketsInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopPresentersFactory.h"

namespace Installer::Project {

void TicketsInstaller::Reflect(Engine::TypeBuilder<TicketsInstaller>&) {}

void TicketsInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Ticket::TicketService>().AsImplementedInterfaces();
    WirraUi::RegisterMessageBroker<Ticket::ShowShopMenu>(builder);
    builder.Register<Ui::Sandbox::ShopMenu::ShopPresentersFactory>().AsImplementedInterfaces();
}

} // namespace Installer::Project
