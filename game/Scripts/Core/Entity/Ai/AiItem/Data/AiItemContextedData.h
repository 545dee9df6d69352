#pragma once
// Settings of AI items made from the weapons of a head's inventory: each asset says which items it
// applies to and makes the matching AI item.
#include "Scripts/Core/Entity/Ai/AiItem/Data/AiItemData.h"

#include <memory>
#include <string>

namespace Core::Entity {
class EntityContext;
}
namespace Core::Inventory::Items {
class ItemContext;
}

namespace Core::Entity::Ai::AiItem {
class AiItemContextDecorator;
}

namespace Core::Entity::Ai::AiItem::Data {

class AiItemContextedData : public AiItemDataAsset, public std::enable_shared_from_this<AiItemContextedData> {
public:
    /// The AI item over `item`, created (Created run) and owned by `owner`.
    virtual std::shared_ptr<AiItemContextDecorator> CreateAiItem(Inventory::Items::ItemContext* item,
                                                                 EntityContext* owner) = 0;
    virtual bool IsApplicable(Inventory::Items::ItemContext* item) const = 0;

    static void Reflect(Engine::TypeBuilder<AiItemContextedData>& b) { b.Base<AiItemDataAsset>(); }
};

/// Firearms; with UniqueWeapon only the one of ItemId.
class ProjectileWeaponAiItemContextedData final : public AiItemContextedData {
public:
    std::shared_ptr<AiItemContextDecorator> CreateAiItem(Inventory::Items::ItemContext* item,
                                                         EntityContext* owner) override;
    bool IsApplicable(Inventory::Items::ItemContext* item) const override;

    static void Reflect(Engine::TypeBuilder<ProjectileWeaponAiItemContextedData>& b);

    bool UniqueWeapon = false;
    std::string ItemId;
};

/// Throwing weapons, the spider thrower among them.
class ThrowableWeaponAiItemContextedData final : public AiItemContextedData {
public:
    std::shared_ptr<AiItemContextDecorator> CreateAiItem(Inventory::Items::ItemContext* item,
                                                         EntityContext* owner) override;
    bool IsApplicable(Inventory::Items::ItemContext* item) const override;

    static void Reflect(Engine::TypeBuilder<ThrowableWeaponAiItemContextedData>& b) { b.Base<AiItemContextedData>(); }
};

/// Entity spawners (the jet head's bomb bay).
class SpawnAiItemContextData final : public AiItemContextedData {
public:
    std::shared_ptr<AiItemContextDecorator> CreateAiItem(Inventory::Items::ItemContext* item,
                                                         EntityContext* owner) override;
    bool IsApplicable(Inventory::Items::ItemContext* item) const override;

    static void Reflect(Engine::TypeBuilder<SpawnAiItemContextData>& b) { b.Base<AiItemContextedData>(); }
};

} // namespace Core::Entity::Ai::AiItem::Data
