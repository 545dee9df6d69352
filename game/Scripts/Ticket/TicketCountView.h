#pragma once
// The ticket counter's view: one label that shows the balance.
#include "Plugins/WirraUi/UiView.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ticket {

class TicketCountView final : public WirraUi::UiView {
public:
    /// The balance label; null when the template gives none.
    Engine::UI::Label* Count() const { return _count.Get(); }

    static void Reflect(Engine::TypeBuilder<TicketCountView>& b);

private:
    Engine::Handle<Engine::UI::Label> _count;
};

} // namespace Ticket
