/*
 * Wraps an entity through a handle that can go null, so each query resolves it again and has an
 * answer for a missing entity. The aim point is cached as a side effect of reading it: the
 * constructors fill the cache, later reads refresh it, and OnDestroy takes a last reading before
 * freezing it.
 */
#include "Scripts/Core/Entity/Ai/EntityTarget.h"

#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/core/Errors.h"

namespace Core::Entity::Ai {

EntityTarget::EntityTarget(Head::HeadContext* head)
    : _entityContext(head), _agentRadius(HEAD_AGENT_SIZE), _agentHeight(HEAD_AGENT_SIZE) {
    if (!head) throw Engine::ArgumentNullException("head");
    LookAtPoint();
}

EntityTarget::EntityTarget(Characters::CharacterContext* body) : _entityContext(body) {
    if (!body) throw Engine::ArgumentNullException("body");
    if (!body->CharacterData) throw Engine::ArgumentException("The body has no CharacterData.", "body");
    _agentRadius = body->CharacterData->AgentRadius;
    _agentHeight = body->CharacterData->ColliderHeight;
    LookAtPoint();
}

void EntityTarget::OnDestroy() {
    // Must come before the flag is set: once _destroyed is true, LookAtPoint() no longer refreshes
    // the cache.
    LookAtPoint();
    _destroyed = true;
}

bool EntityTarget::IsActive() const {
    if (_destroyed) return false;
    LifeEntity* entity = _entityContext.Get();
    return entity && !entity->Health().IsDeath();
}

Faction EntityTarget::Faction() const {
    LifeEntity* entity = _entityContext.Get();
    return entity ? entity->Faction : Faction::None;
}

Engine::Vector3 EntityTarget::MovePoint() const {
    if (!IsActive()) return Engine::Vector3(0);
    // IsActive() has just shown that the handle resolves, so the entity is used without another
    // null check.
    Engine::Transform* main = _entityContext.Get()->MainTransform();
    return main ? main->Position() : Engine::Vector3(0);
}

Engine::Vector3 EntityTarget::LookAtPoint() const {
    LifeEntity* entity = _entityContext.Get();
    Engine::Transform* look = entity ? entity->LookAtTransform() : nullptr;
    if (look && !_destroyed) _lastLookAtPoint = look->Position();
    return _lastLookAtPoint;
}

Engine::Vector3 EntityTarget::PredictedLookAtPoint() const {
    const Engine::Vector3 look = LookAtPoint();
    auto* body = dynamic_cast<Characters::CharacterContext*>(_entityContext.Get());
    if (!body) return look;
    // A null adapter stays null through the cast, so an undriven body gets the plain aim point, as
    // does one driven by anything but the player. For the player, an aim point at x = 10 and a
    // velocity of x = 4 give x = 14.
    auto* player = dynamic_cast<Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get());
    return player ? look + player->Velocity() : look;
}

std::uint32_t EntityTarget::Uid() const {
    LifeEntity* entity = _entityContext.Get();
    return entity ? entity->Uid() : 0;
}

InteractionLogic::InteractionResultMeta EntityTarget::Visit(InteractionLogic::IInteractorVisiter& visiter,
                                                            InteractionLogic::InteractionCallMeta& meta) {
    LifeEntity* entity = _entityContext.Get();
    return entity ? entity->Visit(visiter, meta) : InteractionLogic::StaticInteractionResultMeta::Default;
}

} // namespace Core::Entity::Ai
