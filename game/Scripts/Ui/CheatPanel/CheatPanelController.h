#pragma once
// The hidden cheat panel: ten quick taps at the top middle of the screen start the remote access check;
// an approved device sees the cheat buttons, any other the field for an access code. The approval is
// remembered for the run. Failures of the check (no network, refused connection) are logged here and end
// the routine; nothing escapes the fire-and-forget tasks.
#include "Scripts/RemoteServer/RemoteAccess.h"
#include "Scripts/Ticket/TicketService.h"
#include "Scripts/Ui/CheatPanel/CheatCommand.h"
#include "Scripts/Ui/CheatPanel/CheatPanelView.h"
#include "Scripts/Ui/CheatPanel/InGamePrefs.h"

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Ui::CheatPanel {

class CheatPanelController final
    : public Engine::Di::Implements<Engine::Di::IInitializable, Engine::Di::ITickable, Engine::Di::IDisposable> {
public:
    /// Quick taps that start the access check.
    static constexpr int TAP_COUNT_LAUNCH = 10;
    /// Real seconds within which the next tap counts on.
    static constexpr double TAPS_DELTA = 1.0;
    /// The tap band: above this share of the screen height, between these shares of its width.
    static constexpr float TAP_MIN_Y = 0.8f;
    static constexpr float TAP_MIN_X = 0.45f;
    static constexpr float TAP_MAX_X = 0.65f;
    /// "get tickets" tops the wallet up to this balance.
    static constexpr int TICKETS_TOP_UP = 200;
    static constexpr const char* CACHE_AUTH_KEY = "CacheAuthCheatAllowed";
    static constexpr const char* CHEAT_PANEL_RESOURCE = "templates/ui/CheatPanel";
    static constexpr const char* CHEAT_BUTTON_RESOURCE = "templates/ui/CheatButton";

    /// The ticket wallet is taken from the scope's registrations of it (the first one); with none, "get
    /// tickets" logs an error instead of topping up.
    CheatPanelController(std::shared_ptr<RemoteServer::IRemoteAccess> remoteAccess,
                         std::shared_ptr<IInGamePrefs> inGamePrefs,
                         std::vector<std::shared_ptr<Ticket::ITicketService>> ticketServices);

    /// Instantiates the panel (hidden, kept across scene loads) and its buttons.
    void Initialize() override;
    /// Watches for the opening gesture.
    void Tick() override;
    void Dispose() override;

    /// The panel; null when its template could not be loaded.
    CheatPanelView* Panel() const { return _cheatPanel.Get(); }
    const std::vector<std::unique_ptr<CheatCommand>>& Commands() const { return _cheatList; }
    int TapCount() const { return _tapCount; }

    /// Shows the buttons when access was granted in this run, else asks the server and shows the buttons
    /// (approved) or the code field (refused or timed out).
    Engine::Async::Task<void> AccessRoutine();
    /// Registers the typed code; on approval asks for access again, else hides the code field.
    Engine::Async::Task<void> ConfirmCode();

private:
    void RegisterCommand(std::function<void(bool)> command, std::string caption, bool toggle);
    void ShowPanel(bool approved);
    void GetTickets();
    static Engine::Async::Task<void> AccessRoutine(CheatPanelController* self, Engine::CancellationToken alive);
    static Engine::Async::Task<void> ConfirmCode(CheatPanelController* self, Engine::CancellationToken alive);

    std::shared_ptr<RemoteServer::IRemoteAccess> _remoteAccess;
    std::shared_ptr<IInGamePrefs> _inGamePrefs;
    std::shared_ptr<Ticket::ITicketService> _ticketService;
    int _tapCount = 0;
    double _prevTapTimestemp = 0;
    Engine::Handle<CheatPanelView> _cheatPanel;
    std::vector<std::unique_ptr<CheatCommand>> _cheatList;
    int _confirmListener = -1;
    // Canceled on dispose: a routine still waiting then ends without touching the controller.
    Engine::CancellationSource _alive;
};

} // namespace Ui::CheatPanel
