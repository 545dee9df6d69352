#include "Scripts/Ui/Sandbox/Windows/ShopMenuWindow.h"

namespace Ui::Sandbox::Windows {

void ShopMenuWindow::AddControllers() {}

} // namespace Ui::Sandbox::Windows
