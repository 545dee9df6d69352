/*
 * Registers the character menu's own content with the type builder: six handles and one plain
 * float, the death window's length, which the header initializes to 2.5. SelectMenuMainView is
 * named as the base first, ahead of the fields added here.
 */
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"

#include "engine/scene/FieldTraits.h"

namespace Ui::Sandbox::CharacterMenu {

void CharacterMenuView::Reflect(Engine::TypeBuilder<CharacterMenuView>& b) {
    b.Base<SelectMenu::SelectMenuMainView>()
        .Field("SelectCharacterPrefab", &CharacterMenuView::_selectCharacterPrefab)
        .Field("Characters4SelectHolder", &CharacterMenuView::_characters4SelectHolder)
        .Field("SelectedCharacterFullPreview", &CharacterMenuView::_selectedCharacterFullPreview)
        .Field("CharNameTXT", &CharacterMenuView::_charNameTXT)
        .Field("AdditionalNameTXT", &CharacterMenuView::_additionalNameTXT)
        .Field("PlayBTN", &CharacterMenuView::_playBTN)
        .Field("DeathWindowSeconds", &CharacterMenuView::_deathWindowSeconds);
}

} // namespace Ui::Sandbox::CharacterMenu
