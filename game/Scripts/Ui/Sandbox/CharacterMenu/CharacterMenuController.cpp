/*
 * Joins menu and death flow around one piece of state, the selected catalogue record:
 * SelectCharacter sets it, and PostStart and Play pass its PlayerId on to request a body. The
 * request alone does not mark the player alive; _isAlive turns true when the created message
 * arrives through the subscription made in Start. DeathFlow clears it, waits and brings the menu
 * back, unless a new body or a later death has overtaken the wait. Start has to run before
 * PostStart, because it makes the presenters and the selection that PostStart reads.
 */
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"

#include "Plugins/WirraUi/MessageExtensions.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Ui::Sandbox::CharacterMenu {

using Core::InputSystem::PlayerContextChangedMessage;

CharacterMenuController::CharacterMenuController(
    std::shared_ptr<CharacterMenuView> view, std::shared_ptr<Core::Services::IMenuPanelService> menuPanelService,
    std::shared_ptr<Core::Services::IItemStorage> itemStorage,
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService,
    std::shared_ptr<Core::Keystash::IKeystashManager> keystash,
    std::shared_ptr<Core::Factory::IObjectFactory> objectFactory,
    std::shared_ptr<Engine::Msg::ISubscriber<PlayerContextChangedMessage>> contextChangedSubscriber,
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageCloseWindow>> closeWindowPublisher,
    std::shared_ptr<Engine::Msg::IPublisher<WirraUi::MessageOpenWindow>> openWindowPublisher)
    : SelectMenuController(std::move(view), std::move(menuPanelService)), _itemStorage(std::move(itemStorage)),
      _playerSpawnService(std::move(playerSpawnService)), _keystash(std::move(keystash)),
      _objectFactory(std::move(objectFactory)), _contextChangedSubscriber(std::move(contextChangedSubscriber)),
      _closeWindowPublisher(std::move(closeWindowPublisher)), _openWindowPublisher(std::move(openWindowPublisher)) {}

// The message handler and the death hooks capture this, so both are ended before the members they
// use are destroyed.
CharacterMenuController::~CharacterMenuController() {
    _contextChangedSubscription.Dispose();
    _compositeDisposable.Dispose();
}

void CharacterMenuController::Start() {
    CharacterMenuView* view = View();
    if (!view) return;
    for (const auto& [id, record] : _itemStorage->Characters())
        if (IsPlayable(*record)) AddCharacterButton(*view, *record);
    SetHideButtonVisible(false);
    const std::string stored = _keystash->GetValue<std::string>(SELECTED_CHARACTER_KEY, std::string(DEFAULT_CHARACTER));
    // Subscribed before PostStart requests the first body: if that body's created message were
    // missed, _isAlive would stay false and its death would go unwatched.
    _contextChangedSubscription = _contextChangedSubscriber->Subscribe(
        [this](const PlayerContextChangedMessage& m) { OnPlayerContextChanged(m); });
    // Both bindings end with the view or with the controller, whichever goes first.
    _compositeDisposable.Add(Engine::Rx::AddTo(
        Engine::Rx::Disposable::Create([this] { _contextChangedSubscription.Dispose(); }), view->DestroyToken()));
    // Has to follow the button loop, since an id is looked up among the presenters made there.
    SelectCharacter(stored);
}

void CharacterMenuController::PostStart() {
    if (_selectedCharacter) _playerSpawnService->CreatePlayerContext(_selectedCharacter->PlayerId());
}

bool CharacterMenuController::IsPlayable(const Db::CharacterObjectData& record) const {
    // Head monsters are spawned with their AI only; the player never becomes one.
    if (record.AiType() == Db::AiType::Head) return false;
    // Tests the PlayerId rather than the catalogue id, because the PlayerId is what
    // CreatePlayerContext is given later.
    if (_objectFactory->Contains(record.PlayerId())) return true;
    Engine::Log::Error("Character menu: character \"" + record.Id() + "\" names the body \"" + record.PlayerId() +
                       "\", which the object factory does not know; it is left out of the menu");
    return false;
}

void CharacterMenuController::AddCharacterButton(CharacterMenuView& view, const Db::CharacterObjectData& record) {
    Widget::OutlineButtonWidget* prefab = view.SelectCharacterPrefab();
    Engine::Transform* holder = view.Characters4SelectHolder();
    // Checked once per character, so a view without template or holder logs the error for each
    // playable record and ends with no presenters, and no id can then be selected.
    if (!prefab || !holder) {
        Engine::Log::Error("Character menu: the view has no character button template or holder");
        return;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(prefab->GetGameObject(), holder);
    copy->SetActive(true);
    auto* button = copy->GetComponent<Widget::OutlineButtonWidget>();
    auto presenter = std::make_shared<CharacterSelectPresenter>(*this, record, *button);
    // The presenter has two holders: the composite disposes it, and the map finds it by id. The
    // move into the map comes last because this line still needs the pointer.
    Engine::Rx::AddTo(presenter, _compositeDisposable);
    _selectControllers.emplace(record.Id(), std::move(presenter));
}

CharacterSelectPresenter* CharacterMenuController::Presenter(const std::string& id) const {
    auto it = _selectControllers.find(id);
    return it == _selectControllers.end() ? nullptr : it->second.get();
}

void CharacterMenuController::SelectCharacter(const std::string& id) {
    if (CharacterSelectPresenter* presenter = Presenter(id)) SelectCharacter(presenter->ObjectData());
}

void CharacterMenuController::SelectCharacter(const Db::CharacterObjectData& record) {
    // Deselecting first matters when the same character is chosen again: the reverse order would
    // end with its outline removed.
    if (_selectedCharacterPresenter) _selectedCharacterPresenter->Deselect();
    _selectedCharacterPresenter = Presenter(record.Id());
    if (_selectedCharacterPresenter) _selectedCharacterPresenter->Select();
    ShowSelection(record);
    // Only the address is kept, so the record must outlive the selection. It is set even when the
    // record has no button, in which case Play still works but nothing is outlined.
    _selectedCharacter = &record;
    // Stored on selection, not on play, so a character that was picked but never played is still
    // the one restored by the next Start.
    _keystash->SetValue<std::string>(SELECTED_CHARACTER_KEY, record.Id());
}

// Each widget is optional; a view that lacks one still updates the others.
void CharacterMenuController::ShowSelection(const Db::CharacterObjectData& record) {
    CharacterMenuView* view = View();
    if (!view) return;
    if (Engine::UI::Image* preview = view->SelectedCharacterFullPreview()) {
        preview->SetSprite(record.FullSizePreview());
        preview->SetEnabled(true);
    }
    if (Engine::UI::Label* name = view->CharNameTXT()) name->SetText(record.Name());
    if (Engine::UI::Label* second = view->AdditionalNameTXT()) second->SetText(record.AdditionalName());
}

void CharacterMenuController::SetHideButtonVisible(bool visible) {
    CharacterMenuView* view = View();
    if (Engine::UI::Button* hide = view ? view->HideButton() : nullptr) hide->GetGameObject().SetActive(visible);
}

void CharacterMenuController::OnShow() {
    SelectMenuController::OnShow();
    // Evaluated at each show only, so a change of _isAlive while the menu is open reaches the
    // button at the next show.
    SetHideButtonVisible(_isAlive);
    CharacterMenuView* view = View();
    ShowOnlyDisposable()->Add(Widget::SubscribeClick(view ? view->PlayBTN() : nullptr, [this] { Play(); }));
}

void CharacterMenuController::OnHide() { SelectMenuController::OnHide(); }

void CharacterMenuController::Play() {
    if (!_selectedCharacter) return;
    // The body's created message is also what lifts the block that OpenCharacterMenuAfterDeath
    // puts on the panel.
    _playerSpawnService->CreatePlayerContext(_selectedCharacter->PlayerId());
    MenuPanelService().CloseMenu();
}

void CharacterMenuController::OnPlayerContextChanged(const PlayerContextChangedMessage& message) {
    // Other messages are ignored, so a body that goes away does not clear _isAlive here; only
    // DeathFlow does that.
    if (!message.Created || !message.CharacterContext) return;
    MenuPanelService().SetBlockSelectingStatus(false);
    _isAlive = true;
    Core::Entity::Characters::CharacterContext& body = *message.CharacterContext;
    // Each body gets its own death hook, tied to that body's destruction as well as to the
    // controller, so hooks of earlier bodies do not linger.
    _compositeDisposable.Add(
        Engine::Rx::AddTo(body.Health().OnDeath().Subscribe([this] { OnPlayerDeath(); }), body.DestroyToken()));
}

void CharacterMenuController::OnPlayerDeath() {
    CharacterMenuView* view = View();
    if (!view) return;
    // The flow carries the number of its own death, counted up before the call, and the view's
    // token, so the wait does not outlast the view.
    DeathFlow(++_deaths, view->DestroyToken()).Forget();
}

Engine::Async::Task<void> CharacterMenuController::DeathFlow(std::uint64_t death, Engine::CancellationToken token) {
    WirraUi::MessageExtensions::OpenWindow<Windows::IntermediateDeathWindow>(*_openWindowPublisher,
                                                                             WirraUi::UiScope::Local);
    _isAlive = false;
    CharacterMenuView* view = View();
    co_await Engine::Async::Delay(view ? view->DeathWindowSeconds() : 0.0, token);
    // With a wait of 2.5 seconds, say death 1 comes at 0 s, a new body at 1 s and death 2 at 2 s.
    // Flow 1 wakes at 2.5 s with _isAlive false, but 1 differs from 2 and it stops; flow 2 opens
    // the menu at 4.5 s. Without the count the menu would come 2 seconds early.
    if (_isAlive || death != _deaths) co_return;
    OpenCharacterMenuAfterDeath();
}

void CharacterMenuController::OpenCharacterMenuAfterDeath() {
    if (MenuPanelService().OpenedWindow().Value() != CHARACTER_MENU_WINDOW) {
        MenuPanelService().SelectMenu(CHARACTER_MENU_WINDOW);
    } else {
        // The menu was open when the player died: the death window covers it, and selecting it again
        // would close it. Open its window over the death window; the panel already names it open.
        _openWindowPublisher->Publish(
            WirraUi::MessageOpenWindow(CHARACTER_MENU_WINDOW, false, WirraUi::UiScope::Local));
    }
    // Set after the menu has been brought up, on both paths, and held until OnPlayerContextChanged
    // sees a created body.
    MenuPanelService().SetBlockSelectingStatus(true);
}

} // namespace Ui::Sandbox::CharacterMenu
