/*
 * Passes explosion damage on to the body stored by the last SetCharContext. Because one asset
 * serves many bodies, the stored body is right only until the next SetCharContext, so a visitor
 * must act on it during its visit and not keep the interaction for later.
 */
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

void GlobalCharacterDamageInteraction::SetCharContext(Characters::CharacterContext* body) { _characterContext = body; }

InteractionResultMeta GlobalCharacterDamageInteraction::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    return visiter.Accept(*this, meta);
}

void GlobalCharacterDamageInteraction::HandleExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3&,
                                                       const Engine::Vector3&, const Engine::Vector3&) {
    // The point, normal and direction are unused; the body gets just the damage record.
    if (Characters::CharacterContext* body = _characterContext.Get()) body->DoMassDamage(args);
}

Characters::CharacterContext* GlobalCharacterDamageInteraction::CharacterContext() const {
    return _characterContext.Get();
}

void GlobalCharacterDamageInteraction::Reflect(Engine::TypeBuilder<GlobalCharacterDamageInteraction>& b) {
    b.Base<AbstractSoInteraction>();
}

} // namespace Core::Entity::InteractionLogic
