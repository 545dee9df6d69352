#pragma once
// A throwing weapon of the owner's inventory as an AI item: a quarter second into a use it starts the
// weapon's throws and stops them at the end; a spider thrower is aimed at the target's led aim point
// every tick.
#include "Scripts/Core/Entity/Ai/AiItem/AiItemContextDecorator.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

namespace Core::Inventory::Items::Weapon::Adapters {
class ThrowableSpiderAdapter;
}

namespace Core::Entity::Ai::AiItem {

class ThrowableAiItemContext final : public AiItemContextDecorator {
public:
    /// Seconds into a use before the first throw.
    static constexpr float THROW_DELAY = 0.25f;

    ThrowableAiItemContext(std::shared_ptr<Data::IAiItemData> data,
                           Inventory::Items::Weapon::ThrowableWeaponContext* weapon, EntityContext* owner)
        : AiItemContextDecorator(std::move(data), weapon, owner), _projectileWeaponContext(weapon) {}

    void Tick(float deltaTime) override;

protected:
    void OnUse(const std::shared_ptr<IAiTarget>& target) override;
    void OnEnd(bool success) override;

private:
    Inventory::Items::Weapon::Adapters::ThrowableSpiderAdapter* SpiderAdapter() const;

    Engine::Handle<Inventory::Items::Weapon::ThrowableWeaponContext> _projectileWeaponContext;
    float _elapsedTime = 0;
    bool _used = false;
    /// Whether the weapon throws like a spider head (its adapter is read afresh: it lives with the weapon).
    bool _throwableSpiderAdapter = false;
};

} // namespace Core::Entity::Ai::AiItem
