#include "Scripts/Installer/Project/TicketsInstaller.h"

#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Scripts/Adv/SimpleAdvService.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/Sandbox/ShopMenu/ShopPresentersFactory.h"

namespace Installer::Project {

void TicketsInstaller::Reflect(Engine::TypeBuilder<TicketsInstaller>&) {}

void TicketsInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Ticket::TicketService>().AsImplementedInterfaces();
    WirraUi::RegisterMessageBroker<Ticket::ShowShopMenu>(builder);
    // The ad service may be missing from a project scope; then the free-ticket button asks for nothing,
    // as when no ad is loaded.
    builder
        .RegisterLazy<Ui::Sandbox::ShopMenu::ShopPresentersFactory>([](Engine::Di::IObjectResolver& resolver) {
            return std::make_shared<Ui::Sandbox::ShopMenu::ShopPresentersFactory>(
                resolver.TryResolve<Adv::IAdvService>(), resolver.Resolve<Ticket::ITicketService>());
        })
        .AsImplementedInterfaces();
}

} // namespace Installer::Project
