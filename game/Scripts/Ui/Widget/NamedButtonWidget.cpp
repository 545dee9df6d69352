/*
 * Registers the label as "Text" on top of the fields that ButtonWidget already reflects.
 */
#include "Scripts/Ui/Widget/NamedButtonWidget.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Widget {

void NamedButtonWidget::Reflect(Engine::TypeBuilder<NamedButtonWidget>& b) {
    b.Base<ButtonWidget>().Field("Text", &NamedButtonWidget::_text);
}

} // namespace Ui::Widget
