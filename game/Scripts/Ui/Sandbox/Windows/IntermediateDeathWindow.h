#pragma once
// The full window shown for a moment after the player dies.
#include "Plugins/WirraUi/Window.h"

#include <string>

namespace Ui::Sandbox::Windows {

class IntermediateDeathWindow final : public WirraUi::WindowBase {
public:
    static constexpr const char* NAME = "IntermediateDeathWindow";

    explicit IntermediateDeathWindow(Engine::Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    void AddControllers() override;
};

} // namespace Ui::Sandbox::Windows
