/*
 * Declares the tab's id, icon and name for content; the tickets tab takes over the same three
 * fields and adds none.
 */
#include "Scripts/Db/ShopPanel.h"

#include "engine/scene/FieldTraits.h"

namespace Db {

void ShopPanel::Reflect(Engine::TypeBuilder<ShopPanel>& b) {
    b.Field("PanelId", &ShopPanel::_panelId)
        .Field("PanelIcon", &ShopPanel::_panelIcon)
        .Field("PanelName", &ShopPanel::_panelName);
}

void TicketsShopPanel::Reflect(Engine::TypeBuilder<TicketsShopPanel>& b) { b.Base<ShopPanel>(); }

} // namespace Db
