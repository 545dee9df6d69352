#pragma once
// The cheat panel's scene component: the code field with its confirm button, and the panel of cheat buttons.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
class Transform;
} // namespace Engine

namespace Ui::CheatPanel {

class CheatPanelView final : public Engine::Component {
public:
    Engine::GameObject* PasswordPanel() const { return _passwordPanel.Get(); }
    Engine::GameObject* CheatButtonsPanel() const { return _cheatButtonsPanel.Get(); }
    Engine::UI::InputField* PasswordInput() const { return _passwordInput.Get(); }
    Engine::UI::Button* PasswordConfirm() const { return _passwordConfirm.Get(); }
    /// Parent of the cheat buttons.
    Engine::Transform* ButtonRoot() const { return _buttonRoot.Get(); }

    static void Reflect(Engine::TypeBuilder<CheatPanelView>& b);

private:
    Engine::Handle<Engine::GameObject> _passwordPanel;
    Engine::Handle<Engine::GameObject> _cheatButtonsPanel;
    Engine::Handle<Engine::UI::InputField> _passwordInput;
    Engine::Handle<Engine::UI::Button> _passwordConfirm;
    Engine::Handle<Engine::Transform> _buttonRoot;
};

} // namespace Ui::CheatPanel
