/*
 * Registers the view's five private handles with the type builder under string names spelled
 * without the leading underscore; the getters in the header read these same handles.
 */
#include "Scripts/Ui/CheatPanel/CheatPanelView.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Ui::CheatPanel {

void CheatPanelView::Reflect(Engine::TypeBuilder<CheatPanelView>& b) {
    b.Field("PasswordPanel", &CheatPanelView::_passwordPanel)
        .Field("CheatButtonsPanel", &CheatPanelView::_cheatButtonsPanel)
        .Field("PasswordInput", &CheatPanelView::_passwordInput)
        .Field("PasswordConfirm", &CheatPanelView::_passwordConfirm)
        .Field("ButtonRoot", &CheatPanelView::_buttonRoot);
}

} // namespace Ui::CheatPanel
