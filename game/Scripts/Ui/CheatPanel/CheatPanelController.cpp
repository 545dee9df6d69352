/*
 * Builds a hidden cheat panel and opens it after a series of quick taps in one zone of the screen.
 * Initialize creates the panel and its commands; Tick counts the taps and starts AccessRoutine,
 * which uses ShowPanel to present either the command buttons or the password input. The confirm
 * button runs ConfirmCode, which on approval goes back through AccessRoutine. Both coroutines
 * carry a copy of the token from _alive and test it after the remote call, because Dispose may
 * have run during the wait.
 */
#include "Scripts/Ui/CheatPanel/CheatPanelController.h"

#include "Scripts/Ui/CheatPanel/CheatSettings.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Touches.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace Ui::CheatPanel {

namespace {

// Looked up at each click and not stored, so the commands that use it test for null every time.
CheatSettings* Settings() { return CheatSettings::Instance(); }

} // namespace

// The wallet arrives as a list, which makes it optional: an empty list leaves _ticketService null,
// and of several wallets the first is used.
CheatPanelController::CheatPanelController(std::shared_ptr<RemoteServer::IRemoteAccess> remoteAccess,
                                           std::shared_ptr<IInGamePrefs> inGamePrefs,
                                           std::vector<std::shared_ptr<Ticket::ITicketService>> ticketServices)
    : _remoteAccess(std::move(remoteAccess)), _inGamePrefs(std::move(inGamePrefs)),
      _ticketService(ticketServices.empty() ? nullptr : std::move(ticketServices.front())) {}

void CheatPanelController::Initialize() {
    Engine::GameObject* panelTemplate = Engine::Content::ContentLoader::LoadTemplate(CHEAT_PANEL_RESOURCE);
    if (!panelTemplate) {
        Engine::Log::Error(std::string("Cheat panel: the resource \"") + CHEAT_PANEL_RESOURCE +
                           "\" could not be loaded");
        return;
    }
    Engine::GameObject* panelObject = Engine::SceneManager::Instantiate(*panelTemplate);
    // The panel is kept across scene loads, so it does not go away with the scene that was active
    // when it was created.
    Engine::SceneManager::DontDestroyOnLoad(*panelObject);
    _cheatPanel = panelObject->GetComponent<CheatPanelView>();
    CheatPanelView* panel = _cheatPanel.Get();
    if (!panel) {
        Engine::Log::Error(std::string("Cheat panel: \"") + CHEAT_PANEL_RESOURCE + "\" has no CheatPanelView");
        return;
    }
    // Hidden until the access routine shows it.
    panelObject->SetActive(false);
    if (auto* confirm = panel->PasswordConfirm())
        _confirmListener = confirm->OnClick().AddListener([this] { ConfirmCode().Forget(); });

    // ViolanceStatus is a static member, so this command needs no settings instance.
    RegisterCommand([](bool s) { CheatSettings::ViolanceStatus = s; }, "No Violence", true);
    RegisterCommand(
        [](bool s) {
            if (auto* settings = Settings()) settings->HideButtons(s);
        },
        "hide \n ui", true);
    RegisterCommand(
        [](bool s) {
            if (auto* settings = Settings()) settings->SetFPS(s);
        },
        "HD", true);
    RegisterCommand(
        [](bool) {
            if (auto* settings = Settings()) settings->SetBossTimer();
        },
        "speedup \n boss", false);
    RegisterCommand([this](bool) { GetTickets(); }, "get \n tickets", false);
    // TicketService keeps its balance in this same store, but a running wallet also holds the
    // number in memory and writes it back with its next SetCount.
    RegisterCommand([](bool) { Engine::Store::KeyValueStore::DeleteAll(); }, "clear \n cache", false);
}

// Needs a live panel, because ButtonRoot is used without a check; Initialize calls this only after
// it has found the view. A button template that fails to load costs that one command, and the
// others are still tried.
void CheatPanelController::RegisterCommand(std::function<void(bool)> command, std::string caption, bool toggle) {
    CheatPanelView* panel = _cheatPanel.Get();
    Engine::GameObject* buttonTemplate = Engine::Content::ContentLoader::LoadTemplate(CHEAT_BUTTON_RESOURCE);
    if (!buttonTemplate) {
        Engine::Log::Error(std::string("Cheat panel: the resource \"") + CHEAT_BUTTON_RESOURCE +
                           "\" could not be loaded");
        return;
    }
    Engine::GameObject* button = Engine::SceneManager::Instantiate(*buttonTemplate, panel->ButtonRoot());
    // Each command lives behind its own pointer, so the this captured by its click listener stays
    // valid when the list grows.
    _cheatList.push_back(std::make_unique<CheatCommand>(*button, std::move(command), std::move(caption), toggle));
}

void CheatPanelController::GetTickets() {
    if (!_ticketService) {
        Engine::Log::Error("get tickets: no ticket wallet is registered");
        return;
    }
    const int balance = _ticketService->CurrentTicketsCount();
    // Adds only the difference: with 2 tickets it adds TICKETS_TOP_UP - 2 and ends at exactly
    // TICKETS_TOP_UP. A balance already at or above that is left alone.
    if (balance < TICKETS_TOP_UP) _ticketService->AddTickets(TICKETS_TOP_UP - balance);
}

void CheatPanelController::Tick() {
    if (Engine::Input::Touches::Count() == 0) return;
    const Engine::Input::Touch touch = Engine::Input::Touches::Get(0);
    // A tap counts when the finger lifts, and only the first touch is looked at.
    if (touch.Phase != Engine::Input::TouchPhase::Ended) return;
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 at = touch.Position;
    // A tap outside the zone returns before the counter and the timestamp are touched, so it
    // neither adds to a series nor breaks it.
    if (!(at.y > TAP_MIN_Y * height && at.x > TAP_MIN_X * width && at.x < TAP_MAX_X * width)) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    // Each tap is measured against the one before it, not against the start of the series. A gap
    // of TAPS_DELTA or more makes this tap the first of a new series.
    if (now - _prevTapTimestemp < TAPS_DELTA) {
        ++_tapCount;
        // The test is for equality, so further quick taps in the same series do not start the
        // routine again.
        if (_tapCount == TAP_COUNT_LAUNCH) AccessRoutine().Forget();
    } else {
        _tapCount = 1;
    }
    _prevTapTimestemp = now;
}

void CheatPanelController::ShowPanel(bool approved) {
    CheatPanelView* panel = _cheatPanel.Get();
    if (!panel) return;
    panel->GetGameObject().SetActive(true);
    // The password input and the command buttons exclude each other: approval shows the buttons,
    // anything else the input.
    if (auto* password = panel->PasswordPanel()) password->SetActive(!approved);
    if (auto* buttons = panel->CheatButtonsPanel()) buttons->SetActive(approved);
}

// Hands the coroutine the controller and a token by value. The token is copied into the
// coroutine's frame, so it can be tested after the wait without reading the controller.
Engine::Async::Task<void> CheatPanelController::AccessRoutine() { return AccessRoutine(this, _alive.Token()); }

Engine::Async::Task<void> CheatPanelController::ConfirmCode() { return ConfirmCode(this, _alive.Token()); }

Engine::Async::Task<void> CheatPanelController::AccessRoutine(CheatPanelController* self,
                                                              Engine::CancellationToken alive) {
    // An approval remembered from earlier opens the buttons at once, with no remote call.
    if (self->_inGamePrefs->GetBool(CACHE_AUTH_KEY)) {
        self->ShowPanel(true);
        co_return;
    }
    bool approved = false;
    try {
        approved = co_await self->_remoteAccess->CheckRemoteAccess();
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation ends the routine silently and other failures are logged; in both cases the
        // panel stays as it was.
        co_return;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Cheat panel: the access check failed: ") + e.what());
        co_return;
    }
    // Must come before the next use of self, which may no longer be usable once Dispose has
    // cancelled the token.
    if (alive.IsCancellationRequested()) co_return;
    // Only an approval is remembered. After a refusal the next series of taps asks the remote side
    // again.
    if (approved) self->_inGamePrefs->SetBool(CACHE_AUTH_KEY, true);
    self->ShowPanel(approved);
}

Engine::Async::Task<void> CheatPanelController::ConfirmCode(CheatPanelController* self,
                                                            Engine::CancellationToken alive) {
    CheatPanelView* panel = self->_cheatPanel.Get();
    if (!panel || !panel->PasswordInput()) co_return;
    bool approved = false;
    try {
        approved = co_await self->_remoteAccess->RegisterRemoteAccess(panel->PasswordInput()->Text());
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Cheat panel: the code registration failed: ") + e.what());
        co_return;
    }
    if (alive.IsCancellationRequested()) co_return;
    if (approved) {
        // Registering the code does not open the buttons by itself: AccessRoutine asks again,
        // stores the approval and shows the result.
        co_await AccessRoutine(self, alive);
        co_return;
    }
    // The view is resolved again because the panel may have been destroyed during the wait. After
    // a refused code the input is hidden, and a new series of taps brings it back.
    if (CheatPanelView* view = self->_cheatPanel.Get(); view && view->PasswordPanel())
        view->PasswordPanel()->SetActive(false);
}

void CheatPanelController::Dispose() {
    // Cancelling comes first, so that a coroutine still waiting stops at its token test when it
    // resumes.
    _alive.Cancel();
    if (CheatPanelView* panel = _cheatPanel.Get(); panel && panel->PasswordConfirm() && _confirmListener >= 0)
        panel->PasswordConfirm()->OnClick().RemoveListener(_confirmListener);
    // Destroying the commands also removes their click listeners from the buttons.
    _cheatList.clear();
}

} // namespace Ui::CheatPanel
