#pragma once
// The base of every item a body or head can hold: firearms, melee items, throwables, charges, the
// physics tool and the spawner. An item is an entity made by the inventory-item factory under its
// holder's inventory and never put into the registry. Its action table (ItemActionProvider) names a
// shared action asset per slot; the player's controller routes the selected item's button events into
// those slots, and the first press of any slot also raises the player's aim. Consumables count a
// quantity, capped at _maxQuantity.
//
// Selection binds the action assets to the item (SetContext) and equips its models; deselection binds
// them once more, tells each OnDeselect, lowers the aim and hides the models. How the models show
// themselves (third person on a bone, first person in the camera rig, hand grips, the first-person
// animation sequencer) lives in ItemContextModel.cpp.
#include "Scripts/Core/Actions/ActionKey.h"
#include "Scripts/Core/Actions/ItemActionProvider.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/IOwnedEntity.h"
#include "Scripts/Core/Inventory/Items/IKBindUpdater.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Inventory/Items/ItemIKGripType.h"
#include "Scripts/Core/Inventory/Items/ItemModel.h"

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Math.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Inventory {
class BaseInventory;
}

namespace Core::CameraSystem {
class ICameraService;
class FirstPersonCameraController;
class FirstPersonHands;
} // namespace Core::CameraSystem

namespace Core::Entity::Characters::Adapters {
class BaseCharacterAdapter;
class PlayerCharacterAdapter;
} // namespace Core::Entity::Characters::Adapters

namespace Core::Inventory::Items {

class ItemModel;
class ItemAnimationBehaviour;

class ItemContext : public Entity::EntityContext, public Entity::IOwnedEntity {
public:
    ItemContext();
    /// Copies the designer fields; owner, inventory, quantity, adapter and models belong to one instance.
    ItemContext(const ItemContext& other);
    ~ItemContext() override;

    /// The holder (a body or a head), set by the item factory.
    Entity::EntityContext* Owner() const override { return _owner.Get(); }
    void SetOwner(Entity::EntityContext* owner) override { _owner = owner; }

    /// Hook for derived items; empty.
    virtual void UpdateUse() {}
    /// Raises the quantity by `amount`, never above _maxQuantity.
    virtual void Refill(int amount);
    /// Told once by the inventory that made the item, right after creation.
    virtual void ItemInit(BaseInventory& inventory);
    /// In the first-person view, the first-person sequencer plays `id`; in third person nothing.
    virtual void PlayAnim(int id);
    /// Binds every slot's action to the item and tells it OnDeselect, lowers the aim, hides the models.
    /// Without an action table it logs "Null Action provider in " + the class name and does nothing else.
    virtual void OnDeselect();
    /// Hides the models and lets go of the grips.
    virtual void Unequip();
    /// The camera view changed while the item is held: Unequip, then EquipModel.
    virtual void OnChangeView();
    /// Equips the models, then binds every slot's action to the item.
    virtual void OnSelect();
    /// Shows the model of the current view where it belongs and binds the grips.
    virtual void EquipModel();
    /// Makes the model instances that do not exist yet, inactive.
    virtual void SpawnInstance();
    /// SpawnInstance, then the first-person hands' visibility, pose and materials for this item.
    virtual void PrepareModel();
    /// The held state of `key` changed: that slot's OnInput.
    virtual void OnInput(Actions::ActionKey key, bool held);
    /// The button `key` went down: that slot's OnInputDown, then, for the player's body while its aim
    /// state is Default, TryAimState(true). A key without a slot does nothing at all.
    virtual void InputDown(Actions::ActionKey key);
    /// The button `key` went up: that slot's OnInputUp.
    virtual void InputUp(Actions::ActionKey key);
    /// Only for the player's body: the aim state Aim when the item can aim and `state`, else Default.
    void TryAimState(bool state);
    /// Late every frame while selected: the first-person sequencer and the grip targets.
    void InventoryUpdate();

    /// The model instance the current view shows; null when the view shows none.
    ItemModel* RuntimeModel() const { return GetModel(IsTpvMode()); }
    /// The model instance a view shows; null when it shows none.
    ItemModel* GetModel(bool thirdPerson) const;
    /// The muzzle or spawn point of the model a view shows; null when it shows none.
    Engine::Transform* ModelOrigin(bool thirdPerson) const;
    const Actions::ItemActionProvider& ActionProvider() const { return _itemActionProvider; }
    /// The first-person sequencer; null when the item has none.
    ItemAnimationBehaviour* AnimationBehaviour() const;
    /// Stops the first-person sequencer (the inventory calls it on deselection in the first-person view).
    void StopAnimation();
    /// Whether the camera shows the third-person view (true when there is no camera service).
    bool IsTpvMode() const;
    /// The first-person camera controller; null without a camera service.
    CameraSystem::FirstPersonCameraController* FirstPersonCamera() const;
    int CurrentQuantity() const { return _currentQuantity->Value(); }
    /// The quantity as an observable value.
    const Engine::Rx::IReadOnlyReactiveProperty<int>& CurrentQuantityObservable() const { return *_currentQuantity; }
    /// Sets the quantity (not capped); for consumables using up a unit.
    void SetCurrentQuantity(int quantity) { _currentQuantity->SetValue(quantity); }
    int MaxQuantity() const { return _maxQuantity; }
    /// The owning inventory; null before ItemInit (or once it is gone).
    BaseInventory* Inventory() const;
    /// The controller of the holding body, taken at the item's first frame; null for heads' items.
    Entity::Characters::Adapters::BaseCharacterAdapter* Adapter() const;
    /// The controller when it is the player's; null otherwise.
    Entity::Characters::Adapters::PlayerCharacterAdapter* PlayerAdapter() const;
    const std::shared_ptr<CameraSystem::ICameraService>& CameraService() const { return _cameraService; }

    /// Takes the entity's services and the camera service.
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    /// Removes the entity from the registry, disposes the first-person sequencer and the quantity.
    void OnDestroyed(Entity::Repository::IEntityRepository& repository) override;

    static void Reflect(Engine::TypeBuilder<ItemContext>& b);

    /// The catalogue id of the item, set by the item factory.
    std::string ItemId;
    /// Designer-set; not read.
    bool IsEnabled = true;
    /// Designer-set: the item factory injects the item only when set.
    bool RequireInject = false;
    /// Designer-set: using the item may raise the player's aim.
    bool CanAim = false;
    /// Designer-set: the item has a first-person / third-person model.
    bool CanFPV = false;
    bool CanTPV = false;
    /// Designer-set: show the first-person hands while held.
    bool UseFpvHands = false;
    /// Designer-set: the first-person model sits in a hand (the left one with PlaceInLeft) instead of on
    /// the item-animation holder, and no grips are bound.
    bool PlaceInHand = false;
    bool PlaceInLeft = false;
    /// Designer-set: a consumable with a count.
    bool HasQuantity = false;
    /// Designer-set: the icon's texture name in the inventory strip.
    std::string InvIco;
    /// The holder is driven by the player's controller (fixed at the item's first frame).
    bool IsPlayerOwned = false;
    /// From the catalogue record: the item goes with the player into the next body.
    bool Savable = false;

protected:
    /// Builds the action table and finds the third-person model's bone on the holder.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// At the first frame: the holding body's controller; for the player's, the model instances and
    /// the first-person sequencer.
    void Start() override;
    /// Forgets the item in the shared actions and destroys the model instances that live outside it.
    void OnDestroy() override;
    /// A disabled item's quantity stops notifying.
    void OnDisable() override { _currentQuantity->Dispose(); }

    Actions::ItemActionProvider _itemActionProvider;
    int _maxQuantity = 0;

private:
    /// The model side (ItemContextModel.cpp).
    void CopyModelSettings(const ItemContext& other);
    static void ReflectModelFields(Engine::TypeBuilder<ItemContext>& b);
    void FindModelHolder();
    void InitFirstPersonAnimation();
    void UpdateModel();
    void DisposeModel();
    void DestroyModelInstances();
    /// The first-person hands of the camera rig; null without one.
    CameraSystem::FirstPersonHands* FirstPersonHands() const;
    /// Lets go of the grips, then binds the model's grip points to the rigs "firstGrip" (and, unless
    /// OneBone, "secondGrip") and switches those rigs on. Nothing when the view shows no model.
    void AttachIKBind();
    /// Binds `gripPoint` to the target of the rig `rigName` of the view's rig provider (the body's in
    /// third person, the first-person hands' otherwise).
    void CreateBind(const std::string& rigName, Engine::Transform* gripPoint);
    /// The body's rig of that name, in either view.
    void EnableRig(const std::string& rigName);
    void DisableRig(const std::string& rigName);
    /// Drops every bind and switches the grip rigs off.
    void ClearIKBind();
    /// Each slot's action, in table order (slots naming no asset are skipped).
    template <class F>
    void ForEachAction(F&& f);

    Engine::Handle<Entity::EntityContext> _owner;
    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
    std::shared_ptr<Engine::Rx::ReactiveProperty<int>> _currentQuantity;
    Engine::Handle<Entity::Characters::Adapters::BaseCharacterAdapter> _adapter;
    Engine::Handle<BaseInventory> _inventory;

    // Model settings (designer-set) and state; see ItemContextModel.cpp.
    ItemIKGripType _gripType = ItemIKGripType::None;
    /// Template of the model (third person, and first person unless a separate one is given).
    Engine::Handle<ItemModel> _itemModel;
    /// The holding body's bone that carries the third-person model.
    Engine::Anim::HumanBodyBones _itemBone = Engine::Anim::HumanBodyBones::RightHand;
    Engine::Vector3 _modelOffset{0};
    /// Euler angles in degrees.
    Engine::Vector3 _modelRotation{0};
    bool _separateFpvModel = false;
    Engine::Handle<ItemModel> _fpvModel;
    Engine::Vector3 _fpvModelOffset{0};
    Engine::Vector3 _fpvModelRotation{0};
    Engine::Vector3 _fpvModelScale{1};
    /// Local position and scale of the first-person hands while the item is held.
    Engine::Vector3 _fpvHandPos{0};
    Engine::Vector3 _fpvHandScale{1};
    mutable ItemAnimationBehaviour _animationBehaviour;
    bool _needUpdateIK = false;
    std::vector<IKBindUpdater> _currentBinds;
    Engine::Handle<ItemModel> _fpvModelInstance;
    Engine::Handle<ItemModel> _thpModelInstance;
    Engine::Handle<Engine::Transform> _modelHolder;
};

} // namespace Core::Inventory::Items
