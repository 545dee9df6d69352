#pragma once
// A world object the player uses by holding the interact input within InteractDistance of it for
// TimeToUse seconds (at once when TimeToUse is 0 or less). It is its own provider; the use objects
// that hand out items derive from it and override Use.
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"

#include "engine/scene/Reflection.h"

namespace Core::Entity::InteractionLogic {

class PlayerInputInteraction : public AbstractMonoInteraction, public IInteractableProvider {
public:
    /// Seconds the interact input must be held.
    float TimeToUse = 1;
    /// Largest crosshair-hit distance at which the object can be used.
    float InteractDistance = 3;

    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override {
        return visiter.Accept(*this, meta);
    }
    /// Called once the hold is complete, with the player's current body (or null).
    virtual void Use(EntityContext* /*user*/) {}

    static void Reflect(Engine::TypeBuilder<PlayerInputInteraction>& b);
};

} // namespace Core::Entity::InteractionLogic
