#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

namespace Ui::Sandbox::CharacterMenu {

CharacterMenuController::CharacterMenuController(
    std::shared_ptr<Core::Services::IItemStorage> itemStorage,
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService,
    std::shared_ptr<Core::Keystash::IKeystashManager> keystash)
    : _itemStorage(std::move(itemStorage)), _playerSpawnService(std::move(playerSpawnService)),
      _keystash(std::move(keystash)) {}

void CharacterMenuController::Start() {
    SelectCharacter(_keystash->GetValue<std::string>(SELECTED_CHARACTER_KEY, std::string(DEFAULT_CHARACTER)));
}

void CharacterMenuController::PostStart() {
    if (_selectedCharacter) _playerSpawnService->CreatePlayerContext(_selectedCharacter->PlayerId());
}

void CharacterMenuController::SelectCharacter(const std::string& id) {
    if (const Db::CharacterObjectData* record = _itemStorage->Characters().Find(id)) SelectCharacter(*record);
}

void CharacterMenuController::SelectCharacter(const Db::CharacterObjectData& record) {
    _selectedCharacter = &record;
    _keystash->SetValue<std::string>(SELECTED_CHARACTER_KEY, record.Id());
}

} // namespace Ui::Sandbox::CharacterMenu
