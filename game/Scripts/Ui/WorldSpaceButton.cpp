/*
 * Registers the marker widgets by data name. Each class builds on its base, so a supply box takes
 * the marker's Offset, both buttons, the count label and the icon.
 */
#include "Scripts/Ui/WorldSpaceButton.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui {

void WorldSpaceButton::Reflect(Engine::TypeBuilder<WorldSpaceButton>& b) {
    b.Base<WorldSpaceUI>()
        .Field("Button", &WorldSpaceButton::_button)
        .Field("TicketButton", &WorldSpaceButton::_ticketButton);
}

void WorldSpaceSupplyBox::Reflect(Engine::TypeBuilder<WorldSpaceSupplyBox>& b) {
    b.Base<WorldSpaceButton>()
        .Field("Count", &WorldSpaceSupplyBox::_count)
        .Field("Icon_holder", &WorldSpaceSupplyBox::_iconHolder);
}

} // namespace Ui
