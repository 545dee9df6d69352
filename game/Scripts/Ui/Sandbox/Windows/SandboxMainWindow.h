#pragma once
// The HUD window. Its controllers and views arrive with the window framework; the class exists now
// so that window messages can name it.
#include <string>

namespace Ui::Sandbox::Windows {

class SandboxMainWindow {
public:
    static constexpr const char* NAME = "SandboxMainWindow";
    /// The window's name.
    std::string Name() const { return NAME; }
};

} // namespace Ui::Sandbox::Windows
