#pragma once
// The interaction by which an explosion damages a whole body at once: one configuration asset shared
// by every body, reached through a GlobalInteraction slot of the body's entity. The entity's visit
// walk tells it the body before each visit; it keeps that body as a handle, so a body destroyed since
// reads as absent instead of dangling.
#include "Scripts/Core/Entity/InteractionLogic/AbstractSoInteraction.h"

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace Core::HealthSystem {
struct DamageArgs;
}

namespace Core::Entity::InteractionLogic {

class GlobalCharacterDamageInteraction final : public AbstractSoInteraction {
public:
    /// Stores the body the next visit acts for.
    void SetCharContext(Characters::CharacterContext* body) override;
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// Damages the body told last as a whole (its DoMassDamage); nothing when there is none.
    void HandleExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& metaPoint,
                         const Engine::Vector3& normal, const Engine::Vector3& direction);
    /// The body told last; null when none was or it has been destroyed since.
    Characters::CharacterContext* CharacterContext() const;

    static void Reflect(Engine::TypeBuilder<GlobalCharacterDamageInteraction>& b);

private:
    Engine::Handle<Characters::CharacterContext> _characterContext;
};

} // namespace Core::Entity::InteractionLogic
