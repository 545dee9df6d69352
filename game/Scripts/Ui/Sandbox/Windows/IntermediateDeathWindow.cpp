/*
 * Gives the death window one controller, the enemy UI, and no menu or input.
 */
#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"

#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void IntermediateDeathWindow::AddControllers() { AddController<EnemyUi::EnemyUiController>(); }

} // namespace Ui::Sandbox::Windows
