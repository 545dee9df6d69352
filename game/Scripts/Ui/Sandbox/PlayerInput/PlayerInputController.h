#pragma once
// The HUD controller over the player input view. Whenever the player selects another item it hides
// every item button and shows exactly the buttons of the slots the item binds, with their actions'
// icons, and the item's quantity when it counts one. The additional buttons follow the body (and the
// aim button the aim state and the camera view); the crosshair dot shows while the player aims.
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"

#include "Plugins/WirraUi/UiController.h"
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Core/Inventory/InventoryService.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Phases.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/IDisposable.h"
#include "engine/tween/TweenHandle.h"

#include <map>
#include <memory>

namespace Ui::Sandbox::PlayerInput {

class InputButtonElement;

class PlayerInputController final
    : public WirraUi::UiController<PlayerInputView, Engine::Di::IStartable, Engine::Di::IDisposable> {
public:
    /// Seconds the crosshair dot takes to fade in or out.
    static constexpr float DOT_FADE_TIME = 0.1f;

    PlayerInputController(std::shared_ptr<PlayerInputView> view,
                          std::shared_ptr<Core::Inventory::IInventoryService> inventoryService,
                          std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                          std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService);

    /// Binds the additional buttons, injects the item buttons (two with one key: the first stays, the
    /// second is logged), then follows the selection, the body and the aim state for the view's life.
    void Start() override;
    /// Ends the quantity subscription and the dot's fade.
    void Dispose() override;

    /// The item button of `key`; null when the view has none.
    InputButtonElement* ButtonElement(Core::Actions::ActionKey key) const;

private:
    void SetUpAdditionalButtons(PlayerInputView& view);
    void CollectButtonElements(PlayerInputView& view);
    void Subscribe(PlayerInputView& view);
    void OnItemChanged(Core::Inventory::Items::ItemContext* item);
    void HideAll();
    /// Ends the quantity subscription; `clear` also hides and empties the label.
    void StopQuantity(bool clear);
    void FollowQuantity(Core::Inventory::Items::ItemContext& item);
    void ShowSlots(Core::Inventory::Items::ItemContext& item);
    void FadeDot(bool aiming);

    std::shared_ptr<Core::Inventory::IInventoryService> _inventoryService;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
    std::shared_ptr<Core::InputSystem::IPlayerSpawnService> _playerSpawnService;
    std::map<Core::Actions::ActionKey, Engine::Handle<InputButtonElement>> _buttonElements;
    /// The selection, body and aim subscriptions.
    Engine::Rx::CompositeDisposable _subscriptions;
    /// The selected item's quantity subscription.
    Engine::Rx::DisposablePtr _runtimeDisposable;
    Engine::Tween::TweenHandle _dotTween;
};

} // namespace Ui::Sandbox::PlayerInput
