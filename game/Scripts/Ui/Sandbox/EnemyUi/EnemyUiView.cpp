/*
 * Registers the view's label and bar handles with reflection under the field names CountDownText
 * and HealthBar.
 */
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

namespace Ui::Sandbox::EnemyUi {

void EnemyUiView::Reflect(Engine::TypeBuilder<EnemyUiView>& b) {
    b.Field("CountDownText", &EnemyUiView::_countDownText).Field("HealthBar", &EnemyUiView::_healthBar);
}

} // namespace Ui::Sandbox::EnemyUi
