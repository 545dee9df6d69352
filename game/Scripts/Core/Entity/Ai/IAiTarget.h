#pragma once
// Everything an AI aims at, walks or flies to, or remembers.
#include "Scripts/Core/Entity/Ai/Faction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"

#include "engine/core/Math.h"

namespace Core::Entity::Ai {

class IAiTarget : public virtual InteractionLogic::IInteractable {
public:
    /// The target may still be pursued.
    virtual bool IsActive() const = 0;
    virtual Ai::Faction Faction() const = 0;
    /// Where to walk or fly to.
    virtual Engine::Vector3 MovePoint() const = 0;
    /// Where to aim.
    virtual Engine::Vector3 LookAtPoint() const = 0;
    /// The aim point led by the target's motion.
    virtual Engine::Vector3 PredictedLookAtPoint() const = 0;
    /// Radius used when approaching it.
    virtual float AgentRadius() const = 0;
    /// Height used when approaching it.
    virtual float AgentHeight() const = 0;
};

} // namespace Core::Entity::Ai
