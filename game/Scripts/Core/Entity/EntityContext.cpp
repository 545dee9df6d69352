/*
 * Gives every entity its interaction dispatch and the default behaviour that derived entities
 * override. Inject stores the services, Created then completes the slot list, and Visit walks that
 * list in order for each interactor. The hooks for damage and AI targets have no effect at this
 * level. OnDestroyed takes the entity out of the registry while the object still exists.
 */
#include "Scripts/Core/Entity/EntityContext.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Services/AudioService.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity {

void EntityContext::Created(Engine::Di::IObjectResolver& resolver) {
    InteractionLogic::InteractionData destroySlot;
    destroySlot.InteractionType = InteractionLogic::InteractionType::InterfaceInteraction;
    destroySlot.InterfaceInteraction = std::make_shared<InteractionLogic::EntityDestroyInteractable>();
    // Appended last, so the slots already in the list are asked first. A second call of Created
    // would append a second destroy slot.
    Interactions.push_back(std::move(destroySlot));
    for (const auto& provider : Providers)
        if (InteractionLogic::MonoInteractProvider* p = provider.Get()) p->Inject(resolver);
    OnCreated(resolver);
}

InteractionLogic::InteractionResultMeta EntityContext::Visit(InteractionLogic::IInteractorVisiter& visiter,
                                                             InteractionLogic::InteractionCallMeta& meta) {
    for (const auto& slot : Interactions) {
        InteractionLogic::IInteractableContexted* interaction = slot.GetInteraction();
        if (!interaction) continue;
        // The owner is set right before each visit because the interaction's Visit receives just
        // the visiter and the meta.
        SetContext(*interaction);
        const InteractionLogic::InteractionResultMeta answer = interaction->Visit(visiter, meta);
        // With three slots where the second is the first to interact, the third is never asked.
        if (answer.Interacted) return answer;
    }
    return InteractionLogic::StaticInteractionResultMeta::Default;
}

bool EntityContext::TryGetAiTarget(std::shared_ptr<Ai::IAiTarget>& target) {
    // Clears whatever the caller passed in, so a pointer kept from an earlier query cannot pass
    // for this entity's target.
    target.reset();
    return false;
}

void EntityContext::SetContext(InteractionLogic::IInteractableContexted& interaction) {
    interaction.SetEntityContext(this);
}

void EntityContext::DoDamage(HealthSystem::DamageArgs&, HealthSystem::DamageType) {}

void EntityContext::OnDestroyed(Repository::IEntityRepository& repository) { repository.RemoveEntity(this); }

void EntityContext::Inject(Engine::Di::IObjectResolver& resolver) {
    _audioService = resolver.TryResolve<Services::IAudioService>();
    _vfxFactory = resolver.TryResolve<Factory::VFXFactory::IVFXFactory>();
}

void EntityContext::Reflect(Engine::TypeBuilder<EntityContext>& b) {
    b.Field("Interactions", &EntityContext::Interactions).Field("Providers", &EntityContext::Providers);
}

} // namespace Core::Entity
