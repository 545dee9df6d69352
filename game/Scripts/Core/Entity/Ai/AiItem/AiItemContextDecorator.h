#pragma once
// An AI item over an item of the owner's inventory; its uid is the inventory item's, so the inventory
// sensor finds it when the item leaves.
#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

namespace Core::Entity::Ai::AiItem {

class AiItemContextDecorator : public AbstractAiItem {
public:
    AiItemContextDecorator(std::shared_ptr<Data::IAiItemData> data, Inventory::Items::ItemContext* context,
                           EntityContext* owner)
        : AbstractAiItem(std::move(data), owner), _context(context) {}

    /// The inventory item; null once it is gone.
    Inventory::Items::ItemContext* Context() const { return _context.Get(); }

protected:
    void SetUid() override {
        if (auto* item = _context.Get()) _itemUid = item->Uid();
    }

    Engine::Handle<Inventory::Items::ItemContext> _context;
};

} // namespace Core::Entity::Ai::AiItem
