/*
 * Binds the content field "Count" to the label handle that Count() resolves.
 */
#include "Scripts/Ticket/TicketCountView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ticket {

void TicketCountView::Reflect(Engine::TypeBuilder<TicketCountView>& b) { b.Field("Count", &TicketCountView::_count); }

} // namespace Ticket
