/*
 * Binds one button to one character record: the constructor sets the icon and hooks the click,
 * which hands the record to the controller, while Select and Deselect only switch the outline. The
 * button is reached through a handle checked on each use, but the controller and the record are
 * held by reference and must outlive the presenter.
 */
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterSelectPresenter.h"

#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

namespace Ui::Sandbox::CharacterMenu {

CharacterSelectPresenter::CharacterSelectPresenter(CharacterMenuController& characterMenuController,
                                                   const Db::CharacterObjectData& record,
                                                   Widget::OutlineButtonWidget& charSelectButton)
    : _characterMenuController(characterMenuController), _characterObject(record),
      _charSelectButton(&charSelectButton) {
    if (Engine::UI::Image* icon = charSelectButton.IconImg()) icon->SetSprite(record.Ico());
    // The callback captures this, so the destructor calls Dispose to end the subscription before
    // the members go.
    _disposable = Widget::SubscribeClick(charSelectButton.Button(),
                                         [this] { _characterMenuController.SelectCharacter(_characterObject); });
}

CharacterSelectPresenter::~CharacterSelectPresenter() { Dispose(); }

void CharacterSelectPresenter::Select() {
    if (auto* button = _charSelectButton.Get()) button->SelectOutline();
}

void CharacterSelectPresenter::Deselect() {
    if (auto* button = _charSelectButton.Get()) button->DeselectOutline();
}

void CharacterSelectPresenter::Dispose() {
    if (_disposable) _disposable->Dispose();
}

} // namespace Ui::Sandbox::CharacterMenu
