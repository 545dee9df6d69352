/*
 * Listens to repository events and keeps the AI-driven bodies in a priority queue ordered by
 * Comparison. Start opens the subscription that feeds OnRepositoryEvent, which filters through
 * AiAdapterOf, updates the queue and calls DeathTask on the body it takes out. Dispose ends the
 * feed but leaves the queue as it is.
 */
#include "Scripts/Core/Services/CircularCharacterDestroyingService.h"

#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Db/CharacterObjectData.h"

#include "engine/scene/GameObject.h"

namespace Core::Services {

using Entity::Characters::CharacterContext;
using Entity::Characters::Adapters::AiCharacterAdapter;
using Entity::Repository::RepositoryEvent;

CircularCharacterDestroyingService::CircularCharacterDestroyingService(
    std::shared_ptr<Engine::Msg::ISubscriber<RepositoryEvent>> repEvt)
    : _repEvt(std::move(repEvt)) {}

void CircularCharacterDestroyingService::Start() {
    _subscription = _repEvt->Subscribe([this](const RepositoryEvent& evt) { OnRepositoryEvent(evt); });
}

void CircularCharacterDestroyingService::Dispose() { _subscription.Dispose(); }

// With uids 3 and 7 the result is -1, so 3 leaves the queue first. Uids are compared with <
// because the difference of two unsigned values would wrap.
int CircularCharacterDestroyingService::Comparison(const EntityHandle& x, const EntityHandle& y) {
    if (x == y) return 0;
    const Entity::EntityContext* a = x.Get();
    const Entity::EntityContext* b = y.Get();
    if (!a || !b) {
        if (a) return 1;
        if (b) return -1;
    } else {
        if (a->Uid() != b->Uid()) return a->Uid() < b->Uid() ? -1 : 1;
        if (const int byName = a->GetGameObject().Name().compare(b->GetGameObject().Name()); byName != 0)
            return byName < 0 ? -1 : 1;
    }
    // Two gone entities, or two alike: the handles' ids keep the order strict.
    const auto idX = x.Id(), idY = y.Id();
    if (idX.Index != idY.Index) return idX.Index < idY.Index ? -1 : 1;
    return idX.Generation < idY.Generation ? -1 : (idX.Generation > idY.Generation ? 1 : 0);
}

// A null entity is fine: dynamic_cast of null gives null, so callers can pass a dead handle's
// Get() directly.
AiCharacterAdapter* CircularCharacterDestroyingService::AiAdapterOf(Entity::EntityContext* entity) {
    auto* body = dynamic_cast<CharacterContext*>(entity);
    return body ? dynamic_cast<AiCharacterAdapter*>(body->CurrentAdapter.Get()) : nullptr;
}

void CircularCharacterDestroyingService::OnRepositoryEvent(const RepositoryEvent& evt) {
    if (!AiAdapterOf(evt.EntityContext.Get())) return;
    if (evt.EvtType == RepositoryEvent::EventType::Remove) {
        _contexts.Remove(evt.EntityContext);
        return;
    }
    _contexts.Enqueue(evt.EntityContext);
    if (_contexts.Count() < Db::CharacterObjectData::MaxCount) return;
    const EntityHandle oldest = _contexts.Dequeue();
    // The driver is looked up again because it may have changed since the body was queued; without
    // an AI driver the body is only dropped from the queue.
    if (AiCharacterAdapter* adapter = AiAdapterOf(oldest.Get())) adapter->DeathTask();
}

} // namespace Core::Services
