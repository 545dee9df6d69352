#pragma once
// The boss HUD's view: the countdown to the next boss fight and the fighting boss's health bar.
#include "Plugins/WirraUi/UiView.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::EnemyUi {

class EnemyUiView final : public WirraUi::UiView {
public:
    /// The countdown label; null when the template gives none.
    Engine::UI::Label* CountDownText() const { return _countDownText.Get(); }
    /// The bar whose fill amount shows the boss's health fraction; null when the template gives none.
    Engine::UI::Image* HealthBar() const { return _healthBar.Get(); }

    static void Reflect(Engine::TypeBuilder<EnemyUiView>& b);

private:
    Engine::Handle<Engine::UI::Label> _countDownText;
    Engine::Handle<Engine::UI::Image> _healthBar;
};

} // namespace Ui::Sandbox::EnemyUi
