#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"

namespace Ui::Sandbox::Windows {

void IntermediateDeathWindow::AddControllers() {}

} // namespace Ui::Sandbox::Windows
