/*
 * Registers the shop button's two labels under their data names, on top of the fields that
 * ButtonWidget already reflects.
 */
#include "Scripts/Ui/Widget/ShopButtonWidget.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Widget {

void ShopButtonWidget::Reflect(Engine::TypeBuilder<ShopButtonWidget>& b) {
    b.Base<ButtonWidget>()
        .Field("ItemAdditionalTXT", &ShopButtonWidget::_itemAdditionalTxt)
        .Field("ItemCountTXT", &ShopButtonWidget::_itemCountTxt);
}

} // namespace Ui::Widget
