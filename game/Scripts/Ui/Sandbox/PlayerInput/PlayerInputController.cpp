/*
 * Drives the item buttons, the quantity label and the crosshair dot from three streams: the
 * selected item, the player's body and the aim state. Start prepares both groups of buttons first
 * and subscribes last, because the callbacks rely on the filled key map. A new selection goes
 * through OnItemChanged, which hides the buttons, moves the quantity subscription to the new item
 * and shows the buttons found for its slots. The stream subscriptions share one container, while
 * the quantity subscription and the dot's tween are held apart because they are replaced during
 * play. Dispose ends all of them.
 */
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputController.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Ui/Sandbox/PlayerInput/InputButtonElement.h"

#include "engine/core/Log.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#include <string>

namespace Ui::Sandbox::PlayerInput {

using Core::Entity::Characters::Adapters::AimState;
using Core::Entity::Characters::Adapters::AimStatus;
using Core::Inventory::Items::ItemContext;

PlayerInputController::PlayerInputController(std::shared_ptr<PlayerInputView> view,
                                             std::shared_ptr<Core::Inventory::IInventoryService> inventoryService,
                                             std::shared_ptr<Engine::Di::IObjectResolver> resolver,
                                             std::shared_ptr<Core::InputSystem::IPlayerSpawnService> playerSpawnService)
    : UiController(std::move(view)), _inventoryService(std::move(inventoryService)), _resolver(std::move(resolver)),
      _playerSpawnService(std::move(playerSpawnService)) {}

// Subscribe comes last so that an item delivered during subscribing already finds its buttons in
// the map. Without a view nothing is set up and nothing is followed.
void PlayerInputController::Start() {
    PlayerInputView* view = View();
    if (!view) return;
    SetUpAdditionalButtons(*view);
    CollectButtonElements(*view);
    Subscribe(*view);
}

// Works in two passes: the first gives the buttons their actions, the second injects them and runs
// Init. By the time the first Init runs, each button whose key has an action in the provider's
// table has had its SetUp. A button without such an action skips SetUp but is still injected and
// initialised.
void PlayerInputController::SetUpAdditionalButtons(PlayerInputView& view) {
    Core::Actions::ItemActionProvider& provider = view.AdditionalButtonActionProvider();
    provider.Initialize("PlayerInputView.AdditionalButtonActionProvider");
    const auto* actions = provider.EntityActions();
    auto* adapter = _playerSpawnService ? _playerSpawnService->PlayerCharacterAdapter() : nullptr;
    for (AdditionalInputActionButton* button : view.AdditionalButtons()) {
        if (!button) continue;
        if (actions)
            if (auto found = actions->find(button->ButtonKey); found != actions->end() && found->second)
                button->SetUp(*found->second);
    }
    for (AdditionalInputActionButton* button : view.AdditionalButtons()) {
        if (!button) continue;
        // The adapter may be null here, when there is no spawn service or it has no player
        // adapter, so a button's Init has to cope with that.
        button->PlayerAdapter = adapter;
        _resolver->Inject(*button);
        button->Init();
    }
}

void PlayerInputController::CollectButtonElements(PlayerInputView& view) {
    for (InputButtonElement* element : view.ButtonElements()) {
        if (!element) continue;
        _resolver->Inject(*element);
        // emplace leaves an existing entry alone, so with two elements of one key the map keeps
        // the earlier one in view order. The later one has been injected by now, but ShowSlots and
        // HideAll, which go through the map, do not reach it.
        auto [at, added] = _buttonElements.emplace(element->ButtonKey, element);
        if (!added) {
            const std::string first = at->second ? at->second->GetGameObject().Name() : std::string("?");
            Engine::Log::Error("PlayerInputView: the buttons \"" + first + "\" and \"" +
                               element->GetGameObject().Name() + "\" stand for one slot; the first one stays");
        }
    }
}

void PlayerInputController::Subscribe(PlayerInputView& view) {
    // Each subscription ends with the view, or with the controller when the scope goes first.
    const Engine::CancellationToken lifetime = view.DestroyToken();
    auto keep = [this, &lifetime](Engine::Rx::DisposablePtr subscription) {
        _subscriptions.Add(Engine::Rx::AddTo(std::move(subscription), lifetime));
    };
    // Subscribed ahead of the adapter check, so the item buttons and the quantity label work even
    // when there is no player adapter.
    keep(_inventoryService->SelectedItem().Subscribe([this](ItemContext* item) { OnItemChanged(item); }));
    auto* adapter = _playerSpawnService ? _playerSpawnService->PlayerCharacterAdapter() : nullptr;
    if (!adapter) {
        Engine::Log::Error("PlayerInputController: no player controller; the HUD follows no body or aim");
        return;
    }
    // The body callback holds a handle instead of the view pointer, so a body change that arrives
    // after the view is gone does nothing. It asks the view for its buttons anew on each change.
    Engine::Handle<PlayerInputView> viewHandle(&view);
    if (auto* changed = adapter->ContextChanged())
        keep(changed->Subscribe([viewHandle](Core::Entity::Characters::CharacterContext* body) {
            if (PlayerInputView* v = viewHandle.Get())
                for (AdditionalInputActionButton* button : v->AdditionalButtons())
                    if (button) button->OnContextChanged(body);
        }));
    // The dot shows in every aim state other than Default, so a newly added state shows it too
    // unless this test is changed.
    if (auto* aim = adapter->AimController.Get(); aim && aim->TargetAim())
        keep(aim->TargetAim()->Subscribe(
            [this](const AimStatus& status) { FadeDot(status.State != AimState::Default); }));
}

// Hiding comes first because ShowSlots only turns buttons on: a slot that the previous item bound
// and the new one lacks would otherwise keep its button on screen.
void PlayerInputController::OnItemChanged(ItemContext* item) {
    HideAll();
    if (!item) {
        // The label stops following the item left behind: it may go on counting in another body.
        StopQuantity(true);
        return;
    }
    FollowQuantity(*item);
    ShowSlots(*item);
}

void PlayerInputController::HideAll() {
    for (auto& [key, element] : _buttonElements)
        if (InputButtonElement* e = element.Get()) e->Hide();
    if (PlayerInputView* view = View())
        for (AdditionalInputActionButton* button : view->AdditionalButtons())
            if (button) button->Hide();
}

// Passing false leaves the label's text and holder as they are. FollowQuantity uses this because
// the next item takes the label over, and Dispose because the view need not be touched any more.
void PlayerInputController::StopQuantity(bool clear) {
    if (_runtimeDisposable) _runtimeDisposable->Dispose();
    _runtimeDisposable.reset();
    if (!clear) return;
    PlayerInputView* view = View();
    if (!view) return;
    if (Engine::GameObject* holder = view->QuantityInfoHolder()) holder->SetActive(false);
    if (Engine::UI::Label* label = view->QuantityInfo()) label->SetText("");
}

// The holder follows HasQuantity, but the subscription is made either way, so an item that counts
// nothing only writes to a label whose holder is inactive.
void PlayerInputController::FollowQuantity(ItemContext& item) {
    PlayerInputView* view = View();
    if (!view) return;
    if (Engine::GameObject* holder = view->QuantityInfoHolder()) holder->SetActive(item.HasQuantity);
    // Ends the previous item's subscription before the new one starts; otherwise both items would
    // write their counts into the same label.
    StopQuantity(false);
    Engine::Handle<Engine::UI::Label> label(view->QuantityInfo());
    _runtimeDisposable = item.CurrentQuantityObservable().Subscribe([label](int quantity) {
        if (Engine::UI::Label* l = label.Get()) l->SetText(std::to_string(quantity));
    });
}

// A slot whose key has no button is logged and skipped, and the remaining slots are still shown.
void PlayerInputController::ShowSlots(ItemContext& item) {
    for (const Core::Actions::IEntityActionController* slot : item.ActionProvider().ActionControllers()) {
        if (!slot) continue;
        InputButtonElement* element = ButtonElement(slot->ActionKey());
        if (!element) {
            Engine::Log::Error("Not Binded");
            continue;
        }
        // SetUp goes before Show so that the button appears with this item's action and not with
        // the one bound before.
        element->SetUp(*slot);
        element->Show(&item);
    }
}

void PlayerInputController::FadeDot(bool aiming) {
    PlayerInputView* view = View();
    Engine::UI::Image* dot = view ? view->DotImg() : nullptr;
    if (!dot) return;
    // A fade still running would go on writing its own alpha, for instance towards 1 while the new
    // one heads for 0, so it is ended first. This also keeps it from overriding the direct write
    // below.
    _dotTween.Kill();
    const float target = aiming ? 1.0f : 0.0f;
    // Without a running tween system the dot jumps straight to its target. Only the alpha is
    // changed, so the colour set on the image is kept.
    if (!Engine::Tween::Tweens::IsInitialized()) {
        Engine::Color c = dot->GetColor();
        c.a = target;
        dot->SetColor(c);
        return;
    }
    // The tween's callbacks run later and may find the image gone, so they test a handle. The link
    // to the image's destroy token ties the tween's life to the image.
    Engine::Handle<Engine::UI::Image> image(dot);
    _dotTween = Engine::Tween::Tweens::ToAlpha([image] { return image ? image->GetColor() : Engine::Color{}; },
                                               [image](Engine::Color c) {
                                                   if (image) image->SetColor(c);
                                               },
                                               target, DOT_FADE_TIME)
                    .SetLink(image->DestroyToken());
}

// Gives null both for a key that was not collected and for an element destroyed since, so one null
// test covers both cases for the caller.
InputButtonElement* PlayerInputController::ButtonElement(Core::Actions::ActionKey key) const {
    auto found = _buttonElements.find(key);
    return found == _buttonElements.end() ? nullptr : found->second.Get();
}

// The streams end first, so that no item or aim change can start another quantity subscription or
// fade after those have been stopped.
void PlayerInputController::Dispose() {
    _subscriptions.Dispose();
    StopQuantity(false);
    _dotTween.Kill();
}

} // namespace Ui::Sandbox::PlayerInput
