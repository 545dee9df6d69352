#pragma once
// The back tank of a head: a damage receiver that powers one of the head's AI items. A remote charge
// stuck to it makes it breakable; the blast of such a charge then breaks it once, swapping its whole
// model for the broken one and disabling the item on the head's inventory sensor.
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Inventory/Items/SnapObject.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpecialExplosionHandler.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Asset.h"

#include <memory>

namespace Core::Entity::Head {

class BackTankDamagable final : public InteractionLogic::EntityDamagable,
                                public Inventory::Items::Weapon::ISpecialExplosionHandler,
                                public Inventory::Items::ISnapListener {
public:
    /// A remote charge stuck on: the tank may break from now on.
    void OnSnap(Inventory::Items::SnapObject& snapObject) override;
    /// A remote charge's blast reached the tank: once, and only while breakable, it breaks.
    void Handle() override;

    bool IsBroken() const { return _isBroken; }
    bool CanBroken() const { return _canBroken; }
    /// The AI item asset the tank powers.
    void SetItemData(std::shared_ptr<Engine::Asset> itemData) { _itemData = std::move(itemData); }

    static void Reflect(Engine::TypeBuilder<BackTankDamagable>& b);

private:
    /// The AI item the tank powers.
    std::shared_ptr<Engine::Asset> _itemData;
    Engine::Handle<Engine::Render::MeshRenderer> _notBroken;
    Engine::Handle<Engine::Render::MeshRenderer> _broken;
    bool _isBroken = false;
    bool _canBroken = false;
};

} // namespace Core::Entity::Head
