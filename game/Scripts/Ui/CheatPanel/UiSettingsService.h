#pragma once
// The UI switches of the cheat panel's "hide ui" button: whether the buttons are invisible and whether the
// UI is closed. Both start false.
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/ReactiveProperty.h"

namespace Ui::CheatPanel {

class IUiSettingsService {
public:
    virtual ~IUiSettingsService() = default;
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& OnInvisibleButtons() const = 0;
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& OnCloseUi() const = 0;
    virtual void InvisibleButtons(bool value) = 0;
    virtual void CloseUi(bool value) = 0;
};

class UiSettingsService final : public Engine::Di::Implements<IUiSettingsService, Engine::Di::IDisposable> {
public:
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& OnInvisibleButtons() const override { return _invisibleButtons; }
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& OnCloseUi() const override { return _closeUi; }
    void InvisibleButtons(bool value) override { _invisibleButtons.SetValue(value); }
    void CloseUi(bool value) override { _closeUi.SetValue(value); }
    void Dispose() override {
        _invisibleButtons.Dispose();
        _closeUi.Dispose();
    }

private:
    Engine::Rx::ReactiveProperty<bool> _invisibleButtons{false};
    Engine::Rx::ReactiveProperty<bool> _closeUi{false};
};

} // namespace Ui::CheatPanel
