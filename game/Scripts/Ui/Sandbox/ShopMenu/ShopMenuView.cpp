/*
 * Registers the shop view's templates and holders under their field names, on top of the menu
 * base's fields.
 */
#include "Scripts/Ui/Sandbox/ShopMenu/ShopMenuView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::ShopMenu {

void ShopMenuView::Reflect(Engine::TypeBuilder<ShopMenuView>& b) {
    // The base's registration covers _startShowScale, _duration and HideButton, so only the shop's
    // own fields follow.
    b.Base<SelectMenu::SelectMenuMainView>()
        .Field("SelectPanelButtonWidget", &ShopMenuView::_selectPanelButtonWidget)
        .Field("SelectPanelButtonsHolder", &ShopMenuView::_selectPanelButtonsHolder)
        .Field("PanelContentPrefab", &ShopMenuView::_panelContentPrefab)
        .Field("ElementsContentHolder", &ShopMenuView::_elementsContentHolder)
        .Field("FreeWidget", &ShopMenuView::_freeWidget);
}

} // namespace Ui::Sandbox::ShopMenu
