#pragma once
// The character menu's controller: the chosen catalogue character, remembered in the persistent store
// under SELECTED_CHARACTER_KEY, becomes the player's body. At start it selects the stored character
// (default "pistolman"); after start (post-start) it makes that character's PlayerId the player's
// first body. A stored id that names no catalogue character selects nothing, and no body is made
// until the player chooses one. The menu's view, buttons and the death flow join it with the screens.
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Db/CharacterObjectData.h"

#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>
#include <string>

namespace Ui::Sandbox::CharacterMenu {

class CharacterMenuController final
    : public Engine::Di::Implements<Engine::Di::IStartable, Engine::Di::IPostStartable> {
public:
    static constexpr const char* SELECTED_CHARACTER_KEY = "SELECTED_CHARACTER_KEY";
    static constexpr const char* DEFAULT_CHARACTER = "pistolman";

    CharacterMenuController(std::shared_ptr<Core::Services::IItemStorage> itemStorage,
                            std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService,
                            std::shared_ptr<Core::Keystash::IKeystashManager> keystash);

    /// Selects the stored character.
    void Start() override;
    /// The selected character's PlayerId becomes the player's first body.
    void PostStart() override;
    /// Selects the character of `id`; an id the catalogue lacks changes nothing.
    void SelectCharacter(const std::string& id);
    /// Makes `record` the selection and stores its id.
    void SelectCharacter(const Db::CharacterObjectData& record);

    /// The selection; null when none.
    const Db::CharacterObjectData* SelectedCharacter() const { return _selectedCharacter; }

private:
    std::shared_ptr<Core::Services::IItemStorage> _itemStorage;
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> _playerSpawnService;
    std::shared_ptr<Core::Keystash::IKeystashManager> _keystash;
    const Db::CharacterObjectData* _selectedCharacter = nullptr;
};

} // namespace Ui::Sandbox::CharacterMenu
