#pragma once
// One character's button in the character menu: shows the character's icon, selects the character
// when tapped, and carries the outline of the current selection.
#include "Scripts/Db/CharacterObjectData.h"
#include "Scripts/Ui/Widget/OutlineButtonWidget.h"

#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"

namespace Ui::Sandbox::CharacterMenu {

class CharacterMenuController;

class CharacterSelectPresenter final : public Engine::Rx::IDisposable {
public:
    /// Sets the button's icon to the record's and hooks its click to the controller's selection.
    CharacterSelectPresenter(CharacterMenuController& characterMenuController, const Db::CharacterObjectData& record,
                             Widget::OutlineButtonWidget& charSelectButton);
    ~CharacterSelectPresenter() override;

    const Db::CharacterObjectData& ObjectData() const { return _characterObject; }
    Widget::OutlineButtonWidget* Button() const { return _charSelectButton.Get(); }
    /// Outline on.
    void Select();
    /// Outline off.
    void Deselect();
    /// Unhooks the click.
    void Dispose() override;

private:
    CharacterMenuController& _characterMenuController;
    const Db::CharacterObjectData& _characterObject;
    Engine::Handle<Widget::OutlineButtonWidget> _charSelectButton;
    Engine::Rx::DisposablePtr _disposable;
};

} // namespace Ui::Sandbox::CharacterMenu
