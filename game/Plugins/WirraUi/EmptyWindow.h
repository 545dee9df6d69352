#pragma once
// The sample window that ships with the framework: one controller over a plain view. The game does
// not register it.
#include "Plugins/WirraUi/UiController.h"
#include "Plugins/WirraUi/UiView.h"
#include "Plugins/WirraUi/Window.h"

#include <memory>
#include <string>

namespace WirraUi {

class EmptyView final : public UiView {};

class EmptyController final : public UiController<EmptyView> {
public:
    explicit EmptyController(std::shared_ptr<EmptyView> view) : UiController(std::move(view)) {}
};

class EmptyWindow final : public WindowBase {
public:
    static constexpr const char* NAME = "Empty";
    explicit EmptyWindow(Engine::Di::IObjectResolver& container) : WindowBase(container) {}
    std::string Name() const override { return NAME; }

protected:
    void AddControllers() override { AddController<EmptyController>(); }
};

} // namespace WirraUi
