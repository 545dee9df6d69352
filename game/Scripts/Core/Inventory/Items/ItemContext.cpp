/*
 * Runs a held item's lifecycle and routes selection and button events to the actions in its slot
 * table. Each input call looks its key up in that table, while selecting, deselecting and
 * destroying walk all the slots through ForEachAction. Start caches the holder's adapter, and
 * aiming and per-frame model updates do nothing until it is set. The camera service taken in
 * Inject decides which view's model the equip steps show.
 */
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/BaseInventory.h"

#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <typeinfo>

namespace Core::Inventory::Items {

using Entity::Characters::CharacterContext;
using Entity::Characters::Adapters::AimState;
using Entity::Characters::Adapters::BaseCharacterAdapter;
using Entity::Characters::Adapters::PlayerCharacterAdapter;

ItemContext::ItemContext() : _currentQuantity(std::make_shared<Engine::Rx::ReactiveProperty<int>>(0)) {}

// The copy gets its own quantity property, starting at 0 whatever the source holds. Sharing the
// pointer would make a Refill or Dispose on one item act on the other.
ItemContext::ItemContext(const ItemContext& other)
    : Entity::EntityContext(other), Entity::IOwnedEntity(other), IsEnabled(other.IsEnabled),
      RequireInject(other.RequireInject), CanAim(other.CanAim), CanFPV(other.CanFPV), CanTPV(other.CanTPV),
      UseFpvHands(other.UseFpvHands), PlaceInHand(other.PlaceInHand), PlaceInLeft(other.PlaceInLeft),
      HasQuantity(other.HasQuantity), InvIco(other.InvIco), _itemActionProvider(other._itemActionProvider),
      _maxQuantity(other._maxQuantity), _currentQuantity(std::make_shared<Engine::Rx::ReactiveProperty<int>>(0)) {
    CopyModelSettings(other);
}

ItemContext::~ItemContext() = default;

void ItemContext::Refill(int amount) {
    // With 4 held, a maximum of 5 and an amount of 3, min(7, 5) stores 5. Only the upper end is
    // bounded, and the default maximum of 0 lets nothing accumulate.
    _currentQuantity->SetValue(std::min(_currentQuantity->Value() + amount, _maxQuantity));
}

void ItemContext::ItemInit(BaseInventory& inventory) { _inventory = &inventory; }

BaseInventory* ItemContext::Inventory() const { return _inventory.Get(); }

BaseCharacterAdapter* ItemContext::Adapter() const { return _adapter.Get(); }

PlayerCharacterAdapter* ItemContext::PlayerAdapter() const {
    // A null adapter also casts to null, so callers need one check for both "no adapter" and "not
    // the player's".
    return dynamic_cast<PlayerCharacterAdapter*>(_adapter.Get());
}

template <class F>
void ItemContext::ForEachAction(F&& f) {
    const auto* map = _itemActionProvider.EntityActions();
    if (!map) return;
    for (const auto* slot : _itemActionProvider.ActionControllers()) {
        // A table that failed to build answers no key; its slots are not bound either.
        if (map->empty()) return;
        if (Actions::IEntityAction* action = slot->EntityAction()) f(*action);
    }
}

void ItemContext::OnSelect() {
    EquipModel();
    ForEachAction([this](Actions::IEntityAction& action) { action.SetContext(this); });
}

void ItemContext::OnDeselect() {
    if (!_itemActionProvider.EntityActions()) {
        Engine::Log::Error("Null Action provider in " + Engine::Di::TypeName(typeid(*this)));
        return;
    }
    ForEachAction([this](Actions::IEntityAction& action) {
        // The action asset is shared, so another item may have bound itself since OnSelect;
        // rebinding makes OnDeselect act on this item.
        action.SetContext(this);
        action.OnDeselect();
    });
    TryAimState(false);
    Unequip();
}

void ItemContext::OnChangeView() {
    // EquipModel only switches models on, so without this a separate first-person instance would
    // stay visible after a change to third person.
    Unequip();
    EquipModel();
}

void ItemContext::InputDown(Actions::ActionKey key) {
    const auto* map = _itemActionProvider.EntityActions();
    if (!map) return;
    auto it = map->find(key);
    if (it == map->end()) return;
    if (Actions::IEntityAction* action = it->second->EntityAction()) action->OnInputDown();
    PlayerCharacterAdapter* player = PlayerAdapter();
    auto* aim = player ? player->AimController.Get() : nullptr;
    // The state is read after the action has run, so an aim state the action has already moved off
    // Default is left alone. A slot without an asset still reaches this step.
    if (aim && aim->CurrState() == AimState::Default) TryAimState(true);
}

// Releasing a button leaves the aim as it is; in this class OnDeselect lowers it.
void ItemContext::InputUp(Actions::ActionKey key) {
    const auto* map = _itemActionProvider.EntityActions();
    if (!map) return;
    if (auto it = map->find(key); it != map->end())
        if (Actions::IEntityAction* action = it->second->EntityAction()) action->OnInputUp();
}

void ItemContext::OnInput(Actions::ActionKey key, bool held) {
    const auto* map = _itemActionProvider.EntityActions();
    if (!map) return;
    if (auto it = map->find(key); it != map->end())
        if (Actions::IEntityAction* action = it->second->EntityAction()) action->OnInput(held);
}

void ItemContext::TryAimState(bool state) {
    PlayerCharacterAdapter* player = PlayerAdapter();
    if (!player) return;
    // Reads as (CanAim && state): an item with CanAim false sets Default even when state is true.
    player->SetAimState(CanAim && state ? AimState::Aim : AimState::Default);
}

void ItemContext::InventoryUpdate() {
    if (!_adapter) return;
    UpdateModel();
}

bool ItemContext::IsTpvMode() const { return !_cameraService || _cameraService->IsThirdPerson(); }

CameraSystem::FirstPersonCameraController* ItemContext::FirstPersonCamera() const {
    return _cameraService ? _cameraService->FpvCam() : nullptr;
}

void ItemContext::Inject(Engine::Di::IObjectResolver& resolver) {
    Entity::EntityContext::Inject(resolver);
    // Stays null when the service is not registered or the item is never injected; IsTpvMode then
    // answers true and FirstPersonCamera null.
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
}

void ItemContext::OnCreated(Engine::Di::IObjectResolver&) {
    _itemActionProvider.Initialize(GetGameObject().Name());
    // Needs the owner to be set already: without a body the holder stays null and the third-person
    // model is spawned without a parent.
    FindModelHolder();
}

void ItemContext::Start() {
    auto* body = dynamic_cast<CharacterContext*>(Owner());
    if (!body || !body->CurrentAdapter) return;
    _adapter = body->CurrentAdapter.Get();
    // Items of other bodies stop here and get their model instances at the first EquipModel,
    // through PrepareModel.
    if (!PlayerAdapter()) return;
    IsPlayerOwned = true;
    // Must come before InitFirstPersonAnimation, which gives up when the first-person view has no
    // model instance yet.
    SpawnInstance();
    InitFirstPersonAnimation();
}

void ItemContext::OnDestroyed(Entity::Repository::IEntityRepository& repository) {
    Entity::EntityContext::OnDestroyed(repository);
    DisposeModel();
    _currentQuantity->Dispose();
}

void ItemContext::OnDestroy() {
    ForEachAction([this](Actions::IEntityAction& action) {
        // Shared actions can outlive this item, so they must drop what they keep under its Uid.
        if (auto* shared = dynamic_cast<Actions::AbstractScriptableEntityAction*>(&action)) shared->ForgetContext(Uid());
    });
    DestroyModelInstances();
}

// The strings are the names the fields are registered under, independent of the members:
// _itemActionProvider is registered without its underscore. Renaming a member should leave its
// string unchanged.
void ItemContext::Reflect(Engine::TypeBuilder<ItemContext>& b) {
    b.Base<Entity::EntityContext>()
        .Field("IsEnabled", &ItemContext::IsEnabled)
        .Field("RequireInject", &ItemContext::RequireInject)
        .Field("CanAim", &ItemContext::CanAim)
        .Field("CanFPV", &ItemContext::CanFPV)
        .Field("CanTPV", &ItemContext::CanTPV)
        .Field("UseFpvHands", &ItemContext::UseFpvHands)
        .Field("PlaceInHand", &ItemContext::PlaceInHand)
        .Field("PlaceInLeft", &ItemContext::PlaceInLeft)
        .Field("HasQuantity", &ItemContext::HasQuantity)
        .Field("ItemActionProvider", &ItemContext::_itemActionProvider)
        .Field("_maxQuantity", &ItemContext::_maxQuantity)
        .Field("InvIco", &ItemContext::InvIco);
    ReflectModelFields(b);
}

} // namespace Core::Inventory::Items
