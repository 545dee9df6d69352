#pragma once
// World use objects that hand the player an inventory item. While the player's body is within
// InteractDistance, the object is in front of the camera and no environment collider lies between
// the object and the camera, a screen marker shows over the object; its button gives the item (the
// catalogue record ObjectToGive, `_quantity` of it) to the player's current body and selects it
// 0.1 s of game time later. The watch runs every 0.1 s of game time; with no body it waits 1 s more
// each round and shows nothing.
//
// ContainerItemSupplyInteraction is the supply crate: its marker has two buttons, one paid with a
// rewarded ad and one with a ticket; it keeps the marker after a give so it can be used again.
// ItemPickUpInteraction sits on a thrown item: a use gives the item and removes the thrown entity.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/InteractionLogic/PlayerInputInteraction.h"
#include "Scripts/Core/InputSystem/PlayerSpawnService.h"
#include "Scripts/Db/ObjectDataSo.h"
#include "Scripts/Ui/WorldButtonPresenter.h"
#include "Scripts/Ui/WorldSpaceButton.h"
#include "Scripts/Ui/WorldSpaceUIService.h"

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

namespace Core::Entity::Repository {
class IEntityRepository;
}
namespace Core::Inventory::Items {
class ThrowableEntity;
}
namespace Core::Services {
class IAudioService;
}

namespace Core::Entity::InteractionLogic {

class ItemSupplyInteraction : public PlayerInputInteraction, public Ui::ICallbackListener {
public:
    /// Game seconds between two looks for the player.
    static constexpr double WATCH_PERIOD = 0.1;
    /// Further game seconds a look waits while the player has no body.
    static constexpr double NO_BODY_WAIT = 1.0;
    /// Game seconds between the give and the selection.
    static constexpr double SELECT_DELAY = 0.1;

    ItemSupplyInteraction() = default;
    /// Copies the designer fields; services, the watch state and the presenters belong to one instance.
    ItemSupplyInteraction(const ItemSupplyInteraction& other);

    /// The catalogue record of the item given.
    std::shared_ptr<Db::InventoryObjectDataSo> ObjectToGive;

    /// InteractedPassed without asking the visitor once used; otherwise the visitor's answer.
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// For a character: gives the item (selected 0.1 s later) and plays the pick-up sound here.
    void Use(EntityContext* user) override;
    /// A marker button was pressed: hides the marker and gives the item to the player's body.
    void Callback() override;
    /// Only while the player has a body.
    bool CanPay() const override { return CurrentBody() != nullptr; }

    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Start() override;
    void Update() override { OnUpdate(); }
    void OnDestroy() override { OnDisposed(); }

    /// Calls OnPlayerEnter or OnPlayerExit when `status` differs from the last one.
    void UpdateStatus(bool status);
    /// The proximity test against `body` and the output camera; updates the two distances.
    bool IsNear(Characters::CharacterContext& body);
    /// The player's current body; null when there is none.
    Characters::CharacterContext* CurrentBody() const;

    bool PlayerIsNear() const { return _prevStatus; }
    float CurrentCamDist() const { return _currCamDist; }
    float CurrentPlayerSqrDist() const { return _currPlayersqrDist; }
    /// The plain marker shown; null while none is.
    Ui::WorldSpaceButton* CurrentUI() const { return _currentUI.Get(); }
    int Quantity() const { return _quantity; }

    static void Reflect(Engine::TypeBuilder<ItemSupplyInteraction>& b);

protected:
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPlayerExit();
    virtual void OnPlayerEnter();
    virtual void OnDisposed() {}

    /// Adds the item to `body`'s inventory now and selects it after SELECT_DELAY, unless this object
    /// is destroyed first.
    void GiveDelayed(Characters::CharacterContext& body);
    void PlayPickUpSound();
    /// The camera the scene is rendered with; null without one.
    Engine::Cameras::Camera* OutputCamera() const;

    std::shared_ptr<InputSystem::IPlayerSpawnService> _playerSpawnService;
    std::shared_ptr<Ui::IWorldSpaceUIService> _worldSpaceUIService;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<Services::IAudioService> _audioService;
    int _quantity = 1;
    std::shared_ptr<Engine::Audio::AudioClip> _pickUpSound;
    bool _awaitPlayer = true;
    std::string _worldButtonKey;
    /// Nothing sets it, so the object stays usable.
    bool _isUsed = false;
    bool _prevStatus = false;
    std::unique_ptr<Ui::WorldButtonPresenter> _defaultWorldButton;
    float _currCamDist = 0;
    float _currPlayersqrDist = 0;

private:
    void HideUI();
    Engine::Async::Task<void> AwaitPlayer(Engine::CancellationToken token);
    Engine::Async::Task<void> SelectLater(Engine::Handle<Characters::CharacterContext> body, std::string itemId,
                                          Engine::CancellationToken token);

    Engine::Handle<Ui::WorldSpaceButton> _currentUI;
};

class ContainerItemSupplyInteraction final : public ItemSupplyInteraction {
public:
    /// The scale of the marker at one unit from the camera (and closer); it shrinks with the distance.
    static constexpr float MARKER_SCALE = 5;

    ContainerItemSupplyInteraction() = default;
    /// Copies the designer fields.
    ContainerItemSupplyInteraction(const ContainerItemSupplyInteraction& other);

    /// After the reward or the spent ticket: gives the item; the marker stays.
    void Callback() override;
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    /// The two-button marker shown; null while none is.
    Ui::WorldSpaceSupplyBox* CurrentButton() const { return _currentButton.Get(); }
    Ui::WorldButtonPresenter* AdvPresenter() const { return _advpresenter.get(); }
    Ui::WorldButtonPresenter* TicketPresenter() const { return _ticketpresenter.get(); }

    static void Reflect(Engine::TypeBuilder<ContainerItemSupplyInteraction>& b);

protected:
    /// Makes the ad and ticket presenters with the meta "Take supply:" + the item's name.
    void OnStart() override;
    /// The animator's "Used" follows the player's distance; the marker scales with the camera's.
    void OnUpdate() override;
    void OnPlayerExit() override;
    void OnPlayerEnter() override;
    void OnDisposed() override;

private:
    void HideButton();

    std::string _uiIcon;
    std::shared_ptr<Adv::IAdvService> _advService;
    std::shared_ptr<Ticket::ITicketService> _ticketService;
    Engine::Handle<Engine::Anim::Animator> Animator;
    Engine::Handle<Ui::WorldSpaceSupplyBox> _currentButton;
    std::unique_ptr<Ui::WorldButtonPresenter> _advpresenter;
    std::unique_ptr<Ui::WorldButtonPresenter> _ticketpresenter;
};

class ItemPickUpInteraction : public ItemSupplyInteraction {
public:
    ItemPickUpInteraction() = default;
    /// Copies the designer fields.
    ItemPickUpInteraction(const ItemPickUpInteraction& other) : ItemSupplyInteraction(other), _entity(other._entity) {}
    /// For a character: gives the item, plays the sound, then removes the thrown entity (from the
    /// registry first, then its object).
    void Use(EntityContext* user) override;
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<ItemPickUpInteraction>& b);

protected:
    Engine::Handle<Inventory::Items::ThrowableEntity> _entity;
    std::shared_ptr<Repository::IEntityRepository> _entityRepository;
};

} // namespace Core::Entity::InteractionLogic
