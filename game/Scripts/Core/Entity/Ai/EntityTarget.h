#pragma once
// The AI target of one living entity. Each entity makes its own once and hands the same object to
// every AI that asks, so the target's uid is the entity's.
#include "Scripts/Core/Entity/Ai/IAiTarget.h"

#include "engine/scene/Object.h"

namespace Core::Entity {
class LifeEntity;
namespace Head {
class HeadContext;
}
namespace Characters {
class CharacterContext;
}
} // namespace Core::Entity

namespace Core::Entity::Ai {

class EntityTarget : public IAiTarget {
public:
    /// Approach size of a head.
    static constexpr float HEAD_AGENT_SIZE = 5.0f;

    /// A head's target: radius and height HEAD_AGENT_SIZE.
    explicit EntityTarget(Head::HeadContext* head);
    /// A body's target: its CharacterData's AgentRadius and ColliderHeight.
    explicit EntityTarget(Characters::CharacterContext* body);

    /// False once destroyed, once the entity's object is gone or while it is dead.
    bool IsActive() const override;
    Ai::Faction Faction() const override;
    /// The entity's main position while active; zero otherwise.
    Engine::Vector3 MovePoint() const override;
    /// The entity's aim point, also while dead; once the entity or its transform is gone, the last one
    /// read, so nothing reads a destroyed transform.
    Engine::Vector3 LookAtPoint() const override;
    /// A body driven by the player: LookAtPoint plus one second of the controller's velocity.
    Engine::Vector3 PredictedLookAtPoint() const override;
    float AgentRadius() const override { return _agentRadius; }
    float AgentHeight() const override { return _agentHeight; }
    void SetAgentRadius(float value) { _agentRadius = value; }
    void SetAgentHeight(float value) { _agentHeight = value; }
    /// The entity's uid; 0 once it is gone.
    std::uint32_t Uid() const override;
    /// Forwards to the entity's Visit; Default once it is gone.
    InteractionLogic::InteractionResultMeta Visit(InteractionLogic::IInteractorVisiter& visiter,
                                                  InteractionLogic::InteractionCallMeta& meta) override;
    /// Marks the target inactive for good and keeps the entity's last aim point; the entity calls it
    /// when it is removed, before its object goes.
    void OnDestroy();

    /// The wrapped entity; null once its object is gone.
    LifeEntity* Entity() const { return _entityContext.Get(); }

private:
    Engine::Handle<LifeEntity> _entityContext;
    float _agentRadius = 0;
    float _agentHeight = 0;
    bool _destroyed = false;
    /// The aim point of the last read while the entity's transform existed.
    mutable Engine::Vector3 _lastLookAtPoint{0};
};

} // namespace Core::Entity::Ai
