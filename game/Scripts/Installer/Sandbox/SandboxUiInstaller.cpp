#include "Scripts/Installer/Sandbox/SandboxUiInstaller.h"

namespace Installer::Sandbox {

void SandboxUiInstaller::Reflect(Engine::TypeBuilder<SandboxUiInstaller>& b) { b.Field("_canvas", &SandboxUiInstaller::_canvas); }

void SandboxUiInstaller::Install(Engine::Di::ContainerBuilder& builder) {}

} // namespace Installer::Sandbox
