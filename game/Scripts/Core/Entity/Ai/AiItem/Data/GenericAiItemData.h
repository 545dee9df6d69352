#pragma once
// Settings of built-in AI items (abilities of a head, not weapons of its inventory).
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

#include <memory>

namespace Core::Entity {
class EntityContext;
}

namespace Core::Entity::Ai::AiItem {
class AbstractAiItem;
}

namespace Core::Entity::Ai::AiItem::Data {

class GenericAiItemData : public AiItemDataAsset, public std::enable_shared_from_this<GenericAiItemData> {
public:
    /// The AI item of `owner`, created (Created run).
    virtual std::shared_ptr<AbstractAiItem> CreateAiItem(EntityContext* owner) = 0;

    static void Reflect(Engine::TypeBuilder<GenericAiItemData>& b) { b.Base<AiItemDataAsset>(); }
};

} // namespace Core::Entity::Ai::AiItem::Data
