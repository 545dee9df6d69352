/*
 * Runs each drop as a coroutine that takes the doors, the spawner and the end of the use in a
 * fixed order. The coroutine owns a shared pointer to the item, so the item stays alive until the
 * drop is over. The weapon and the head are only held by handle and are looked up again after the
 * waits, since either may be gone by then.
 */
#include "Scripts/Core/Entity/Ai/AiItem/SpawnAiItemContext.h"

#include "Scripts/Core/Entity/Head/JetBombContext.h"
#include "Scripts/Core/Entity/Head/JetHeadContext.h"

#include "engine/async/Waits.h"

namespace Core::Entity::Ai::AiItem {

SpawnAiItemContext::SpawnAiItemContext(std::shared_ptr<Data::IAiItemData> data,
                                       Inventory::Items::Weapon::SpawnLifeEntityWeaponContext* weapon,
                                       EntityContext* owner)
    : AiItemContextDecorator(std::move(data), weapon, owner), _context(weapon),
      _jetHead(dynamic_cast<Head::JetHeadContext*>(owner)) {}

void SpawnAiItemContext::OnUse(const std::shared_ptr<IAiTarget>&) {
    Head::JetHeadContext* head = _jetHead.Get();
    // Without a bay there is nothing to drop from; ending at once keeps a self-ending use from hanging.
    if (!head) {
        EndUse(false);
        return;
    }
    Drop(shared_from_this(), head->DestroyToken()).Forget();
}

Engine::Async::Task<void> SpawnAiItemContext::Drop(std::shared_ptr<SpawnAiItemContext> self,
                                                   Engine::CancellationToken token) {
    if (Head::JetHeadContext* head = self->_jetHead.Get()) co_await head->OpenDoors();
    co_await Engine::Async::Delay(DROP_DELAY, token);
    // A weapon lost during the wait only skips the bombs; the doors still close and the use still
    // ends.
    if (auto* spawner = self->_context.Get()) spawner->Activate(self.get());
    co_await Engine::Async::Delay(CLOSE_DELAY, token);
    if (Head::JetHeadContext* head = self->_jetHead.Get()) co_await head->CloseDoors();
    co_await Engine::Async::Delay(END_DELAY, token);
    self->EndUse(true);
}

void SpawnAiItemContext::OnEntitySpawned(EntityContext* entity) {
    if (auto* bomb = dynamic_cast<Head::JetBombContext*>(entity)) bomb->SetAiTarget(_aiTarget);
}

} // namespace Core::Entity::Ai::AiItem
