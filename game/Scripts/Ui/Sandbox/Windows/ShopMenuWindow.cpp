#include "Scripts/Ui/Sandbox/Windows/ShopMenuWindow.h"

#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiController.h"

namespace Ui::Sandbox::Windows {

void ShopMenuWindow::AddControllers() { AddController<EnemyUi::EnemyUiController>(); }

} // namespace Ui::Sandbox::Windows
