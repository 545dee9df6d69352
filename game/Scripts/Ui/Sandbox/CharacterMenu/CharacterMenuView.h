#pragma once
// The character menu's view: one outlined button per catalogue character under a holder, the chosen
// character's large picture with its name and second line, and the play button. The death window's
// length before the menu comes back is content too, so it sits here with the menu's other settings.
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuMainView.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Ui::Sandbox::CharacterMenu {

class CharacterMenuView final : public SelectMenu::SelectMenuMainView {
public:
    /// The button template copied once per character.
    Widget::OutlineButtonWidget* SelectCharacterPrefab() const { return _selectCharacterPrefab.Get(); }
    /// Where the character buttons are made.
    Engine::Transform* Characters4SelectHolder() const { return _characters4SelectHolder.Get(); }
    Engine::UI::Image* SelectedCharacterFullPreview() const { return _selectedCharacterFullPreview.Get(); }
    Engine::UI::Label* CharNameTXT() const { return _charNameTXT.Get(); }
    Engine::UI::Label* AdditionalNameTXT() const { return _additionalNameTXT.Get(); }
    Engine::UI::Button* PlayBTN() const { return _playBTN.Get(); }
    /// Game seconds the death window shows before the character menu opens.
    float DeathWindowSeconds() const { return _deathWindowSeconds; }

    static void Reflect(Engine::TypeBuilder<CharacterMenuView>& b);

private:
    Engine::Handle<Widget::OutlineButtonWidget> _selectCharacterPrefab;
    Engine::Handle<Engine::Transform> _characters4SelectHolder;
    Engine::Handle<Engine::UI::Image> _selectedCharacterFullPreview;
    Engine::Handle<Engine::UI::Label> _charNameTXT;
    Engine::Handle<Engine::UI::Label> _additionalNameTXT;
    Engine::Handle<Engine::UI::Button> _playBTN;
    float _deathWindowSeconds = 2.5f;
};

} // namespace Ui::Sandbox::CharacterMenu
