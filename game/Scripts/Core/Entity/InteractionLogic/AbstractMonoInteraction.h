/*
 * Gives the interaction interface neutral answers, so that a subclass overrides just what it
 * needs: both contexts are ignored, the uid is 0, and a visit returns the default result without
 * calling the visitor.
 */
#pragma once
// Scene-component base of interactions: damage receivers, surfaces, drag and use handles.
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace Core::Entity::InteractionLogic {

class AbstractMonoInteraction : public Engine::Component, public IInteractableContexted {
public:
    void SetCharContext(Characters::CharacterContext*) override {}
    void SetEntityContext(EntityContext*) override {}
    std::uint32_t Uid() const override { return 0; }
    InteractionResultMeta Visit(IInteractorVisiter&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }

    static void Reflect(Engine::TypeBuilder<AbstractMonoInteraction>&) {}
};

} // namespace Core::Entity::InteractionLogic
