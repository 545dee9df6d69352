/*
 * Marks an element as chosen or not by writing one of two reflected colours to its outline image;
 * without an outline both calls do nothing.
 */
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Widget {

void OutlineButtonWidget::SelectOutline() {
    if (Engine::UI::Image* outline = _outline.Get()) outline->SetColor(_outlineColor);
}

void OutlineButtonWidget::DeselectOutline() {
    // The built-in default is white with alpha 0, so the outline turns invisible.
    if (Engine::UI::Image* outline = _outline.Get()) outline->SetColor(_defaultColor);
}

void OutlineButtonWidget::Reflect(Engine::TypeBuilder<OutlineButtonWidget>& b) {
    b.Base<ButtonWidget>()
        .Field("Outline", &OutlineButtonWidget::_outline)
        .Field("DefaultColor", &OutlineButtonWidget::_defaultColor)
        .Field("OutlineColor", &OutlineButtonWidget::_outlineColor);
}

} // namespace Ui::Widget
