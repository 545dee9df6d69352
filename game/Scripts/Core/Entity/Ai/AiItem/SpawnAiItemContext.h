#pragma once
// The jet head's bomb bay as an AI item. A use is one drop, which ends the use itself (about 1.9 s):
// the bay doors open, 0.2 s later the spawner makes its bombs (each armed with the use's target),
// 0.5 s later the doors close, and 0.2 s after that the use ends. The drop stops when the head goes.
#include "Scripts/Core/Entity/Ai/AiItem/AiItemContextDecorator.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpawnEntityListener.h"
#include "Scripts/Core/Inventory/Items/Weapon/SpawnLifeEntityWeaponContext.h"

#include "engine/async/Task.h"

namespace Core::Entity::Head {
class JetHeadContext;
}

namespace Core::Entity::Ai::AiItem {

class SpawnAiItemContext final : public AiItemContextDecorator,
                                 public Inventory::Items::Weapon::ISpawnEntityListener,
                                 public std::enable_shared_from_this<SpawnAiItemContext> {
public:
    /// Seconds between the doors having opened and the bombs.
    static constexpr double DROP_DELAY = 0.2;
    /// Seconds between the bombs and the doors starting to close.
    static constexpr double CLOSE_DELAY = 0.5;
    /// Seconds between the doors having closed and the end of the use.
    static constexpr double END_DELAY = 0.2;

    /// `owner` not a jet head: every use ends at once, unsuccessful.
    SpawnAiItemContext(std::shared_ptr<Data::IAiItemData> data,
                       Inventory::Items::Weapon::SpawnLifeEntityWeaponContext* weapon, EntityContext* owner);

    /// Arms a spawned jet bomb with this use's target.
    void OnEntitySpawned(EntityContext* entity) override;

protected:
    /// Starts the drop.
    void OnUse(const std::shared_ptr<IAiTarget>& target) override;
    void OnEnd(bool success) override {}

private:
    static Engine::Async::Task<void> Drop(std::shared_ptr<SpawnAiItemContext> self, Engine::CancellationToken token);

    Engine::Handle<Inventory::Items::Weapon::SpawnLifeEntityWeaponContext> _context;
    Engine::Handle<Head::JetHeadContext> _jetHead;
};

} // namespace Core::Entity::Ai::AiItem
