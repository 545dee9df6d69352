#pragma once
// The character menu and the death flow. The chosen catalogue character, remembered in the persistent
// store under SELECTED_CHARACTER_KEY, becomes the player's body when play is pressed.
//
// Start: one button per catalogue character whose PlayerId the object factory knows (a character it
// does not know is logged and left out, so the menu is made of the playable ones), the menu's hide
// button hidden, the stored character selected (default "pistolman"). Post-start: the selection's
// PlayerId becomes the player's first body; a stored id of no listed character selects nothing and no
// body is made until the player chooses one here.
//
// Death: each new body's death opens the death window, and after DeathWindowSeconds of game time,
// if the player is still dead, the character menu again, with the menu panel blocked until a new body
// arrives. While the player is dead the hide button stays hidden, so the menu is left only by play.
// When the character menu itself was open at the death, the panel still names it open under the death
// window; it is then opened again over the death window rather than toggled shut.
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Db/CharacterObjectData.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterSelectPresenter.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuController.h"

#include "Plugins/WirraUi/WindowMessages.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Phases.h"
#include "engine/msg/MessageBroker.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Ui::Sandbox::CharacterMenu {

class CharacterMenuController final
    : public SelectMenu::SelectMenuController<CharacterMenuView, Engine::Di::IStartable, Engine::Di::IPostStartable> {
public:
    static constexpr const char* SELECTED_CHARACTER_KEY = "SELECTED_CHARACTER_KEY";
    static constexpr const char* DEFAULT_CHARACTER = "pistolman";
    /// The menu's window, as the menu panel names it.
    static constexpr const char* CHARACTER_MENU_WINDOW = "CharacterMenuWindow";

    CharacterMenuController(std::shared_ptr<CharacterMenuView> view,
                            std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
                            std::shared_ptr<Core::Services::IItemStorage> itemStorage,
                            std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService,
                            std::shared_ptr<Core::Keystash::IKeystashManager> keystash,
                            std::shared_ptr<Core::Factory::IObjectFactory> objectFactory,
                            std::shared_ptr<Engine::Msg::ISubscriber<Core::InputSystem::PlayerContextChangedMessage>>
                                contextChangedSubscriber,
                            std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageCloseWindow>> closeWindowPublisher,
                            std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher);
    ~CharacterMenuController() override;

    /// Builds the character buttons, hides the hide button, watches the body changes and selects the stored character.
    void Start() override;
    /// The selected character's PlayerId becomes the player's first body.
    void PostStart() override;
    /// Selects the character of `id`; an id without a button changes nothing.
    void SelectCharacter(const std::string& id);
    /// Makes `record` the selection: its button outlined, its picture and names shown, its id stored.
    void SelectCharacter(const Db::CharacterObjectData& record);

    /// The selection; null when none.
    const Db::CharacterObjectData* SelectedCharacter() const { return _selectedCharacter; }
    /// The outlined button's presenter; null when none.
    CharacterSelectPresenter* SelectedCharacterPresenter() const { return _selectedCharacterPresenter; }
    /// The presenter of character `id`; null when the menu lists no such character.
    CharacterSelectPresenter* Presenter(const std::string& id) const;
    /// Whether the player's current body is alive.
    bool IsAlive() const { return _isAlive; }

protected:
    /// The hide button shows only while the body is alive; play is hooked while the menu shows.
    void OnShow() override;
    void OnHide() override;

private:
    bool IsPlayable(const Db::CharacterObjectData& record) const;
    void AddCharacterButton(CharacterMenuView& view, const Db::CharacterObjectData& record);
    void ShowSelection(const Db::CharacterObjectData& record);
    void SetHideButtonVisible(bool visible);
    void Play();
    void OnPlayerContextChanged(const Core::InputSystem::PlayerContextChangedMessage& message);
    void OnPlayerDeath();
    /// Death window, the wait, then the character menu when the player is still dead.
    Engine::Async::Task<void> DeathFlow(std::uint64_t death, Engine::CancellationToken token);
    void OpenCharacterMenuAfterDeath();

    std::shared_ptr<Core::Services::IItemStorage> _itemStorage;
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> _playerSpawnService;
    std::shared_ptr<Core::Keystash::IKeystashManager> _keystash;
    std::shared_ptr<Core::Factory::IObjectFactory> _objectFactory;
    std::shared_ptr<Engine::Msg::ISubscriber<Core::InputSystem::PlayerContextChangedMessage>> _contextChangedSubscriber;
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageCloseWindow>> _closeWindowPublisher;
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> _openWindowPublisher;

    std::map<std::string, std::shared_ptr<CharacterSelectPresenter>> _selectControllers;
    Engine::Rx::CompositeDisposable _compositeDisposable;
    Engine::Msg::Subscription _contextChangedSubscription;
    const Db::CharacterObjectData* _selectedCharacter = nullptr;
    CharacterSelectPresenter* _selectedCharacterPresenter = nullptr;
    bool _isAlive = false;
    /// Counts deaths, so a death flow still waiting when a later body dies leaves the menu to the later one.
    std::uint64_t _deaths = 0;
};

} // namespace Ui::Sandbox::CharacterMenu
