#pragma once
// The name of the window a window stack made current last.
#include "engine/di/Implements.h"

#include <string>

namespace WirraUi {

class IWindowState {
public:
    virtual ~IWindowState() = default;
    virtual const std::string& CurrentWindowName() const = 0;
    virtual void SetCurrentWindowName(std::string name) = 0;
};

class WindowState final : public Engine::Di::Implements<IWindowState> {
public:
    const std::string& CurrentWindowName() const override { return _currentWindowName; }
    void SetCurrentWindowName(std::string name) override { _currentWindowName = std::move(name); }

private:
    std::string _currentWindowName;
};

} // namespace WirraUi
