#pragma once
// The HUD: the full window of play, open from the first frame and opened again whenever a menu closes.
#include "Plugins/WirraUi/Window.h"

#include <string>

namespace Ui::Sandbox::Windows {

class SandboxMainWindow final : public WirraUi::WindowBase {
public:
    static constexpr const char* NAME = "SandboxMainWindow";

    explicit SandboxMainWindow(Engine::Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    /// The HUD's controllers, the first drawn on top: the screen markers, the inventory strip, the
    /// action buttons; the rest of the HUD joins them in its place.
    void AddControllers() override;
};

} // namespace Ui::Sandbox::Windows
