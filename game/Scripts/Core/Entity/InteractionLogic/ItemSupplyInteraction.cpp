/*
 * Gives an item to the player's body from objects in the world and shows a button marker while the
 * player is near. AwaitPlayer polls the distance, and UpdateStatus turns changes into
 * OnPlayerEnter and OnPlayerExit, which take and release the marker. Callback leads to Use, which
 * adds the item and schedules its selection. The container variant shows a marker with two
 * buttons, each with its own presenter; the pick-up variant also removes its entity. Inject has to
 * run before Start, where the container hands its services to the presenters.
 */
#include "Scripts/Core/Entity/InteractionLogic/ItemSupplyInteraction.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/Utils/Constants/AHash.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/async/Waits.h"
#include "engine/audio/AudioClipField.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Core::Entity::InteractionLogic {

// ---- ItemSupplyInteraction

ItemSupplyInteraction::ItemSupplyInteraction(const ItemSupplyInteraction& other)
    : PlayerInputInteraction(other), Ui::ICallbackListener(other), ObjectToGive(other.ObjectToGive),
      _quantity(other._quantity), _pickUpSound(other._pickUpSound), _awaitPlayer(other._awaitPlayer),
      _worldButtonKey(other._worldButtonKey), _isUsed(other._isUsed) {}

InteractionResultMeta ItemSupplyInteraction::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    // A used supply answers as acted without reaching the visitor, so the slot walk ends here
    // while the query goes on.
    if (_isUsed) return StaticInteractionResultMeta::InteractedPassed;
    return visiter.Accept(static_cast<PlayerInputInteraction&>(*this), meta);
}

void ItemSupplyInteraction::Inject(Engine::Di::IObjectResolver& resolver) {
    // The code below tests each of these four fields for null before use, so a null service just
    // switches its feature off.
    _playerSpawnService = resolver.TryResolve<InputSystem::IPlayerSpawnService>();
    _worldSpaceUIService = resolver.TryResolve<Ui::IWorldSpaceUIService>();
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
    _audioService = resolver.TryResolve<Services::IAudioService>();
}

void ItemSupplyInteraction::Start() {
    if (_awaitPlayer) AwaitPlayer(DestroyToken()).Forget();
    _defaultWorldButton = std::make_unique<Ui::WorldButtonPresenter>(*this, *this, std::string());
    OnStart();
}

Characters::CharacterContext* ItemSupplyInteraction::CurrentBody() const {
    // The body is looked up anew at each call and not stored, so a player who changes bodies is
    // followed.
    auto* adapter = _playerSpawnService ? _playerSpawnService->PlayerCharacterAdapter() : nullptr;
    return adapter ? adapter->CurrentContext() : nullptr;
}

Engine::Cameras::Camera* ItemSupplyInteraction::OutputCamera() const {
    auto* brain =
        _cameraService ? dynamic_cast<Engine::Cameras::CameraBrain*>(_cameraService->CurrentBrain()) : nullptr;
    return brain ? brain->OutputCamera() : nullptr;
}

// The loop has no exit of its own: it ends when the token, here the object's DestroyToken, cancels
// a delay.
Engine::Async::Task<void> ItemSupplyInteraction::AwaitPlayer(Engine::CancellationToken token) {
    while (true) {
        co_await Engine::Async::Delay(WATCH_PERIOD, token);
        Characters::CharacterContext* body = CurrentBody();
        if (!body) {
            // Nothing is shown for a player without a body.
            UpdateStatus(false);
            co_await Engine::Async::Delay(NO_BODY_WAIT, token);
            continue;
        }
        UpdateStatus(IsNear(*body));
    }
}

// True when the body's look-at point is within InteractDistance, the object lies in front of the
// camera and no Environment collider stands between the two. Both distances are stored before the
// tests, so OnUpdate can use them even after a false answer; without a camera or look-at transform
// the old values stay.
bool ItemSupplyInteraction::IsNear(Characters::CharacterContext& body) {
    Engine::Cameras::Camera* camera = OutputCamera();
    Engine::Transform* look = body.LookAtTransform();
    if (!camera || !look) return false;
    const Engine::Vector3 position = GetTransform().Position();
    const Engine::Transform& cameraTransform = camera->GetTransform();
    const Engine::Vector3 cameraPosition = cameraTransform.Position();
    _currCamDist = glm::distance(cameraPosition, position);
    const Engine::Vector3 toPlayer = look->Position() - position;
    _currPlayersqrDist = glm::dot(toPlayer, toPlayer);
    // Both sides are squared, which saves a root: 3 units away with a reach of 2 compares 9 with 4
    // and answers false.
    if (_currPlayersqrDist > InteractDistance * InteractDistance) return false;
    // The vector runs from the object to the camera, so a product of 0 or more means the object is
    // beside or behind the camera. With the camera at z 0 looking along +z and the object at z 5,
    // the product is -5 and the test passes.
    if (glm::dot(cameraPosition - position, cameraTransform.Forward()) >= 0) return false;
    Engine::Physics::RaycastHit wall;
    return !Engine::Physics::Linecast(position, cameraPosition, wall, Utils::Constants::LayerMasks::Environment());
}

void ItemSupplyInteraction::UpdateStatus(bool status) {
    // Only changes get through, so the enter and exit handlers run once per change and not at each
    // poll. An enter that found no marker is therefore not tried again until the status has
    // dropped to false and risen again.
    if (status == _prevStatus) return;
    _prevStatus = status;
    if (status) OnPlayerEnter();
    else OnPlayerExit();
}

void ItemSupplyInteraction::OnPlayerEnter() {
    HideUI();
    if (!_worldSpaceUIService) return;
    Ui::WorldSpaceButton* ui = _worldSpaceUIService->GetUI<Ui::WorldSpaceButton>(_worldButtonKey);
    if (!ui) {
        Engine::Log::Error("ItemSupplyInteraction \"" + GetGameObject().Name() + "\": no marker of key \"" +
                           _worldButtonKey + "\"; nothing is shown");
        return;
    }
    _currentUI = ui;
    if (Ui::Widget::ButtonWidget* button = ui->Button()) _defaultWorldButton->Attach(*button);
    ui->Target = &GetTransform();
    ui->Offset = Engine::Math::Up * 0.5f;
}

void ItemSupplyInteraction::OnPlayerExit() { HideUI(); }

void ItemSupplyInteraction::HideUI() {
    Ui::WorldSpaceButton* ui = _currentUI.Get();
    // With no marker held, or one already gone, this does nothing, so it can be called at any
    // time.
    if (!ui) return;
    if (_defaultWorldButton) _defaultWorldButton->Dispose();
    ui->IsInactive = true;
    _currentUI = nullptr;
}

void ItemSupplyInteraction::Callback() {
    // _prevStatus stays true here, so the watch does not show the button again until the player
    // has left and come back.
    HideUI();
    Use(CurrentBody());
}

void ItemSupplyInteraction::Use(EntityContext* user) {
    auto* body = dynamic_cast<Characters::CharacterContext*>(user);
    if (!body) return;
    GiveDelayed(*body);
    PlayPickUpSound();
}

void ItemSupplyInteraction::PlayPickUpSound() {
    if (!_pickUpSound || !_audioService) return;
    const Engine::Audio::SoundHandle sound = _audioService->PlayNonQueue(_pickUpSound);
    sound.SetSpatialBlend(1);
    sound.SetPosition(GetTransform().Position());
}

void ItemSupplyInteraction::GiveDelayed(Characters::CharacterContext& body) {
    if (!ObjectToGive) {
        Engine::Log::Error("ItemSupplyInteraction \"" + GetGameObject().Name() + "\": ObjectToGive names no item");
        return;
    }
    Inventory::BaseInventory* inventory = body.Inventory.Get();
    if (!inventory) return;
    const Db::InventoryObjectData& data = ObjectToGive->Model;
    inventory->AddItem(data, _quantity);
    SelectLater(&body, data.Id(), DestroyToken()).Forget();
}

// The parameters are taken by value because references could dangle once the coroutine is
// suspended; the handle tells afterwards whether the body still exists.
Engine::Async::Task<void> ItemSupplyInteraction::SelectLater(Engine::Handle<Characters::CharacterContext> body,
                                                             std::string itemId, Engine::CancellationToken token) {
    co_await Engine::Async::Delay(SELECT_DELAY, token);
    Characters::CharacterContext* context = body.Get();
    Inventory::BaseInventory* inventory = context ? context->Inventory.Get() : nullptr;
    if (inventory) inventory->TrySelectItem(itemId);
}

void ItemSupplyInteraction::Reflect(Engine::TypeBuilder<ItemSupplyInteraction>& b) {
    b.Base<PlayerInputInteraction>()
        .Field("_quantity", &ItemSupplyInteraction::_quantity)
        .Field("_pickUpSound", &ItemSupplyInteraction::_pickUpSound)
        .Field("_awaitPlayer", &ItemSupplyInteraction::_awaitPlayer)
        .Field("_worldButtonKey", &ItemSupplyInteraction::_worldButtonKey)
        .Field("ObjectToGive", &ItemSupplyInteraction::ObjectToGive)
        .Field("_isUsed", &ItemSupplyInteraction::_isUsed);
}

// ---- ContainerItemSupplyInteraction

ContainerItemSupplyInteraction::ContainerItemSupplyInteraction(const ContainerItemSupplyInteraction& other)
    : ItemSupplyInteraction(other), _uiIcon(other._uiIcon), Animator(other.Animator) {}

void ContainerItemSupplyInteraction::Inject(Engine::Di::IObjectResolver& resolver) {
    // This override replaces the base Inject, so without this call the player, marker, camera and
    // audio services would stay unset.
    ItemSupplyInteraction::Inject(resolver);
    _advService = resolver.TryResolve<Adv::IAdvService>();
    _ticketService = resolver.TryResolve<Ticket::ITicketService>();
}

void ContainerItemSupplyInteraction::OnStart() {
    // For an item named Medkit the text is "Take supply:Medkit"; both presenters get the same one.
    const std::string meta = "Take supply:" + (ObjectToGive ? ObjectToGive->Model.Name() : std::string());
    _advpresenter = std::make_unique<Ui::AdvWorldButtonPresenter>(*this, *this, meta, _advService);
    _ticketpresenter = std::make_unique<Ui::TicketWorldButtonPresenter>(*this, *this, meta, _ticketService);
}

void ContainerItemSupplyInteraction::OnUpdate() {
    // Reads the distance stored by the last IsNear, so the flag changes at the pace of the watch.
    // It leaves out the camera and wall tests, which decide only whether a marker is held.
    const bool inReach = _currPlayersqrDist <= InteractDistance * InteractDistance;
    if (Engine::Anim::Animator* animator = Animator.Get()) animator->SetBool(Utils::Constants::AHash::Used, inReach);
    Ui::WorldSpaceSupplyBox* marker = _currentButton.Get();
    if (!marker) return;
    // Measured again at each update, so the scale follows a moving camera between polls; without a
    // camera the last value serves.
    if (Engine::Cameras::Camera* camera = OutputCamera())
        _currCamDist = glm::distance(camera->GetTransform().Position(), GetTransform().Position());
    // The scale falls with distance: the full MARKER_SCALE up to 1 unit, a quarter of it at 4
    // units. The floor of 1 also rules out a division by zero.
    marker->GetTransform().SetLocalScale(Engine::Vector3(1) * (MARKER_SCALE / std::max(_currCamDist, 1.0f)));
    if (marker->GetGameObject().ActiveSelf() != inReach) marker->GetGameObject().SetActive(inReach);
}

void ContainerItemSupplyInteraction::OnPlayerEnter() {
    HideButton();
    // Testing _advpresenter covers both presenters: OnStart makes the two together, so
    // _ticketpresenter is used below without a test of its own.
    if (!_worldSpaceUIService || !_advpresenter) return;
    Ui::WorldSpaceSupplyBox* marker = _worldSpaceUIService->GetUI<Ui::WorldSpaceSupplyBox>(_worldButtonKey);
    if (!marker) {
        Engine::Log::Error("ContainerItemSupplyInteraction \"" + GetGameObject().Name() +
                           "\": no supply marker of key \"" + _worldButtonKey + "\"; nothing is shown");
        return;
    }
    _currentButton = marker;
    if (Ui::Widget::ButtonWidget* button = marker->Button()) _advpresenter->Attach(*button);
    if (Ui::Widget::ButtonWidget* button = marker->TicketButton()) _ticketpresenter->Attach(*button);
    if (Engine::UI::Label* count = marker->Count()) count->SetText("x" + std::to_string(_quantity));
    if (Engine::UI::Image* icon = marker->Icon_holder()) icon->SetSprite(_uiIcon);
    marker->Target = &GetTransform();
    marker->Offset = Engine::Math::Up * 1.5f;
}

void ContainerItemSupplyInteraction::OnPlayerExit() { HideButton(); }

void ContainerItemSupplyInteraction::HideButton() {
    Ui::WorldSpaceSupplyBox* marker = _currentButton.Get();
    if (!marker) return;
    // A marker hidden for distance goes back to its pool shown, for its next owner.
    if (!marker->GetGameObject().ActiveSelf()) marker->GetGameObject().SetActive(true);
    marker->IsInactive = true;
    if (_advpresenter) _advpresenter->Dispose();
    if (_ticketpresenter) _ticketpresenter->Dispose();
    _currentButton = nullptr;
}

// Unlike the base version this does not hide the marker; that is left to OnPlayerExit.
void ContainerItemSupplyInteraction::Callback() { Use(CurrentBody()); }

void ContainerItemSupplyInteraction::OnDisposed() {
    if (_advpresenter) _advpresenter->Dispose();
    if (_ticketpresenter) _ticketpresenter->Dispose();
}

void ContainerItemSupplyInteraction::Reflect(Engine::TypeBuilder<ContainerItemSupplyInteraction>& b) {
    b.Base<ItemSupplyInteraction>()
        .Field("_uiIcon", &ContainerItemSupplyInteraction::_uiIcon)
        .Field("Animator", &ContainerItemSupplyInteraction::Animator);
}

// ---- ItemPickUpInteraction

void ItemPickUpInteraction::Inject(Engine::Di::IObjectResolver& resolver) {
    ItemSupplyInteraction::Inject(resolver);
    _entityRepository = resolver.TryResolve<Repository::IEntityRepository>();
}

// Repeats the steps of the base Use and then removes the entity. The item is given and the sound
// placed first, while the objects they read from still exist; without an entity nothing is
// removed.
void ItemPickUpInteraction::Use(EntityContext* user) {
    auto* body = dynamic_cast<Characters::CharacterContext*>(user);
    if (!body) return;
    GiveDelayed(*body);
    PlayPickUpSound();
    Inventory::Items::ThrowableEntity* entity = _entity.Get();
    if (!entity) return;
    // The registry forgets the entity before its object goes, so no reader of it meets a destroyed one.
    if (_entityRepository) _entityRepository->RemoveEntity(entity);
    Engine::SceneManager::Destroy(&entity->GetGameObject());
}

void ItemPickUpInteraction::Reflect(Engine::TypeBuilder<ItemPickUpInteraction>& b) {
    b.Base<ItemSupplyInteraction>().Field("_entity", &ItemPickUpInteraction::_entity);
}

} // namespace Core::Entity::InteractionLogic
