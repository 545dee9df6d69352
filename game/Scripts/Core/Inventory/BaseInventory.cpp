/*
 * Keeps an ordered item list and one selection, and drives the items' lifecycle from creation
 * through selection to destruction. Initialize must come before items are added, because
 * CreateItem needs the factory it resolves and passes on the owner it stores. Additions run
 * through InsertItem, which either refills an existing entry or creates a new one. Selection
 * changes pass through SelectItem, apart from UnSelect and the clearing step in RemoveItem, which
 * reset it directly.
 */
#include "Scripts/Core/Inventory/BaseInventory.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Utils/Constants/AHash.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Core::Inventory {

using Items::ItemContext;

BaseInventory::BaseInventory()
    : _items(std::make_unique<Engine::Rx::ReactiveCollection<ItemInvPair>>()),
      _onItemSelected(std::make_unique<Engine::Rx::Subject<ItemContext*>>()) {}

// A copy gets its own empty collection and its own subject, so it shares neither entries nor
// subscribers with the source. Its owner, services and view subscription stay unset until its own
// Initialize.
BaseInventory::BaseInventory(const BaseInventory& other)
    : Engine::Component(other), InventoryTransform(other.InventoryTransform), DefaultItems(other.DefaultItems),
      OriginProvider(other.OriginProvider), _items(std::make_unique<Engine::Rx::ReactiveCollection<ItemInvPair>>()),
      _onItemSelected(std::make_unique<Engine::Rx::Subject<ItemContext*>>()) {}

BaseInventory::~BaseInventory() = default;

void BaseInventory::Initialize(Entity::EntityContext* owner, Engine::Di::IObjectResolver& resolver) {
    _owner = owner;
    if (auto* provider = OriginProvider.Get()) resolver.Inject(*provider);
    // The services are resolved before the default items are added, since CreateItem refuses to
    // work without the factory. Each may be missing, which is why their uses test for null.
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
    _entityRepository = resolver.TryResolve<Entity::Repository::IEntityRepository>();
    _invItemsFactory = resolver.TryResolve<Factory::IInventoryItemsFactory>();
    for (const auto& asset : DefaultItems)
        if (asset) AddItem(asset->Model, 0);
    if (_cameraService) {
        // Ending an earlier subscription keeps a repeated Initialize from running OnChangeView
        // twice per view change.
        if (_viewSubscription) _viewSubscription->Dispose();
        _viewSubscription =
            _cameraService->IsThirdPersonObservable().Subscribe([this](bool third) { OnChangeView(third); });
    }
}

// Without a camera service the view does not count as first person.
bool BaseInventory::IsFirstPerson() const { return _cameraService && !_cameraService->IsThirdPerson(); }

void BaseInventory::StopFirstPersonAnimation(ItemContext& item) const {
    if (IsFirstPerson()) item.StopAnimation();
}

void BaseInventory::SelectItem(ItemContext* newItem) {
    // The previous item is told while it is still the selected one. Choosing the same item again
    // deselects it and then selects it anew.
    if (ItemContext* previous = _selectedItem.Get()) {
        StopFirstPersonAnimation(*previous);
        previous->OnDeselect();
    }
    _selectedItem = newItem;
    // Subscribers run before the new item's OnSelect, with SelectedItem() already returning it. A
    // null selection is announced too, and then ends here.
    _onItemSelected->OnNext(newItem);
    if (!newItem) return;
    newItem->OnSelect();
    auto* body = dynamic_cast<Entity::Characters::CharacterContext*>(_owner.Get());
    auto* characterAnimator = body ? body->CharacterAnimator.Get() : nullptr;
    auto* animator = characterAnimator ? characterAnimator->Animator.Get() : nullptr;
    if (!body) return;
    // A body without an animator counts as standing still, so its item plays the idle pose; an
    // owner that is no CharacterContext has returned above without a pose.
    const bool moving = animator && animator->GetBool(Utils::Constants::AHash::MovingParameterHash);
    newItem->PlayAnim(moving ? Utils::Constants::AHash::RunParameterHash : Utils::Constants::AHash::IdleParameterHash);
}

bool BaseInventory::TrySelectItem(const std::string& itemId) {
    const int index = IndexOf(itemId);
    if (index < 0) return false;
    SelectItem((*_items)[index].ItemContext.Get());
    return true;
}

bool BaseInventory::TrySelectItem(int itemIndex) {
    // With three items, indices 0 to 2 pass; -1 and 3 return false and leave the selection alone.
    if (itemIndex < 0 || itemIndex >= _items->Count()) return false;
    SelectItem((*_items)[itemIndex].ItemContext.Get());
    return true;
}

void BaseInventory::UnSelect() {
    ItemContext* selected = _selectedItem.Get();
    // Unlike SelectItem(nullptr), this raises no OnItemSelected and does not stop the first-person
    // animation.
    if (selected) selected->OnDeselect();
    _selectedItem.Reset();
}

void BaseInventory::AddItem(const Db::InventoryObjectData& data, int quantity) {
    InsertItem(data, _items->Count(), quantity);
}

void BaseInventory::InsertItem(const Db::InventoryObjectData& data, int index, int quantity) {
    // This test comes before the index check: for an id already present the index is ignored and
    // the entry keeps its place.
    if (const int existing = IndexOf(data.Id()); existing >= 0) {
        if (auto* item = (*_items)[existing].ItemContext.Get()) item->Refill(quantity);
        return;
    }
    const int count = _items->Count();
    if (index < 0 || index > count) {
        const std::string holder = _owner ? _owner->GetGameObject().Name() : GetGameObject().Name();
        Engine::Log::Error("Inventory of " + holder + " has " + std::to_string(count) + " items: \"" + data.Id() +
                           "\" cannot go at index " + std::to_string(index) + " and goes at " +
                           std::to_string(std::clamp(index, 0, count)) + " (content error: default items)");
        // With three entries, index 7 becomes 3, which appends, and -1 becomes 0, which puts the
        // item first.
        index = std::clamp(index, 0, count);
    }
    ItemContext* item = CreateItem(data, quantity);
    // Nothing enters the list when creation fails, so positions stay as they were.
    if (!item) return;
    _items->Insert(index, ItemInvPair{item, data});
}

void BaseInventory::RemoveItem(const std::string& itemId) {
    const int index = IndexOf(itemId);
    if (index < 0) return;
    // Taken as a copy, because RemoveAt below drops the entry while its item is still needed.
    ItemInvPair entry = (*_items)[index];
    ItemContext* item = entry.ItemContext.Get();
    if (item && item == _selectedItem.Get()) {
        // Cleared first, so the item is no longer the selection when its OnDeselect runs, and
        // SelectItem below does not deselect it a second time.
        _selectedItem.Reset();
        StopFirstPersonAnimation(*item);
        item->OnDeselect();
    }
    _items->RemoveAt(index);
    if (item) {
        // The item's own clean-up runs before its game object is handed over for destruction.
        if (_entityRepository) item->OnDestroyed(*_entityRepository);
        Engine::SceneManager::Destroy(&item->GetGameObject());
    }
    // The last remaining entry becomes the selection: removing B from A, B, C selects C. An
    // emptied list makes no SelectItem call, so OnItemSelected is not raised.
    if (_items->Count() > 0) SelectItem((*_items)[_items->Count() - 1].ItemContext.Get());
}

void BaseInventory::LateUpdate() {
    if (ItemContext* selected = _selectedItem.Get()) selected->InventoryUpdate();
}

void BaseInventory::OnChangeView(bool) {
    if (ItemContext* selected = _selectedItem.Get()) selected->OnChangeView();
}

void BaseInventory::OnDestroy() {
    // The subscribed lambda captures this object, so it must not outlive it.
    if (_viewSubscription) _viewSubscription->Dispose();
    _viewSubscription.reset();
}

int BaseInventory::IndexOf(const std::string& itemId) const {
    for (int i = 0; i < _items->Count(); ++i)
        if ((*_items)[i].Id() == itemId) return i;
    return -1;
}

ItemContext* BaseInventory::CreateItem(const Db::InventoryObjectData& data, int quantity) {
    if (!_invItemsFactory) {
        Engine::Log::Error("Inventory of " + GetGameObject().Name() + " has no item factory for \"" + data.Id() + "\"");
        return nullptr;
    }
    // Items hang under the inventory's own transform when no parent was set.
    Engine::Transform* parent = InventoryTransform ? InventoryTransform.Get() : &GetTransform();
    ItemContext* item =
        _invItemsFactory->Create(data.InventoryObjectId(), parent, _owner.Get(), data.Id(), data.Savable());
    if (!item) return nullptr;
    // The item learns its inventory before it is refilled, so Refill can already rely on that
    // link.
    item->ItemInit(*this);
    item->Refill(quantity);
    return item;
}

void BaseInventory::Reflect(Engine::TypeBuilder<BaseInventory>& b) {
    b.Field("InventoryTransform", &BaseInventory::InventoryTransform)
        .Field("DefaultItems", &BaseInventory::DefaultItems)
        .Field("OriginProvider", &BaseInventory::OriginProvider);
}

} // namespace Core::Inventory
