/*
 * Answers a visit on a collider from its own slots first and from the owning entity last, and
 * checks those slots when content is loaded. The entity is held by handle and looked up on each
 * use, so a missing one gives a default answer, not a failure. Because the slot list is a type of
 * its own, it gets its own field traits: both hand the work to the plain vector traits, and
 * reading adds the check afterwards.
 */
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "engine/scene/FieldTraits.h"

namespace Core::Entity::InteractionLogic {

InteractionResultMeta MonoInteractProvider::Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) {
    for (const auto& slot : _interactions) {
        IInteractableContexted* interaction = slot.GetInteraction();
        if (!interaction) continue;
        // One meta is passed by reference along the whole chain, so whatever a declining slot
        // writes into it is seen by the later slots and by the entity.
        const InteractionResultMeta answer = interaction->Visit(visiter, meta);
        if (answer.Interacted) return answer;
    }
    if (EntityContext* context = _context.Get()) return context->Visit(visiter, meta);
    return StaticInteractionResultMeta::Default;
}

void MonoInteractProvider::SetContext(EntityContext* context) { _context = context; }

// Callers cannot tell an unset entity from one that is gone: both give 0.
std::uint32_t MonoInteractProvider::GetUid() const {
    const EntityContext* context = _context.Get();
    return context ? context->Uid() : 0;
}

void MonoInteractProvider::Inject(Engine::Di::IObjectResolver& resolver) {
    for (const auto& slot : _interactions)
        if (slot.InteractionType == InteractionType::MonoInteraction)
            if (AbstractMonoInteraction* interaction = slot.MonoInteraction.Get()) resolver.Inject(*interaction);
}

EntityContext* MonoInteractProvider::Context() const { return _context.Get(); }

void MonoInteractProvider::Reflect(Engine::TypeBuilder<MonoInteractProvider>& b) {
    b.Field("_context", &MonoInteractProvider::_context).Field("_interactions", &MonoInteractProvider::_interactions);
}

} // namespace Core::Entity::InteractionLogic

namespace {

using Core::Entity::InteractionLogic::GlobalCharacterDamageInteraction;
using Core::Entity::InteractionLogic::InteractionData;
using Core::Entity::InteractionLogic::InteractionType;

/// Whether the slot's interaction is the body's shared explosion interaction (by asset, or by a global
/// key that resolves to it).
bool HoldsBodyInteraction(const InteractionData& slot) {
    if (slot.InteractionType == InteractionType::ScriptableInteraction)
        return dynamic_cast<const GlobalCharacterDamageInteraction*>(slot.SoInteraction.get()) != nullptr;
    // A global slot without ReferenceData counts as not holding the interaction, which also keeps
    // the lookup below from dereferencing null.
    if (slot.InteractionType != InteractionType::GlobalInteraction || !slot.ReferenceData) return false;
    try {
        return dynamic_cast<GlobalCharacterDamageInteraction*>(slot.ReferenceData->GetDataByKey(slot.InteractionKey)) !=
               nullptr;
    } catch (const std::exception&) {
        return false; // a missing key is reported by the slot's own check
    }
}

} // namespace

void Engine::FieldTraits<Core::Entity::InteractionLogic::ProviderInteractions>::Remap(
    Core::Entity::InteractionLogic::ProviderInteractions& f, const ObjectRemap& r) {
    FieldTraits<std::vector<Core::Entity::InteractionLogic::InteractionData>>::Remap(f, r);
}

void Engine::FieldTraits<Core::Entity::InteractionLogic::ProviderInteractions>::Read(
    Core::Entity::InteractionLogic::ProviderInteractions& f, const Json& v, ILoadContext& ctx) {
    // The list must be filled first, since the loop inspects the parsed slots and not the JSON.
    FieldTraits<std::vector<InteractionData>>::Read(f, v, ctx);
    for (std::size_t i = 0; i < f.size(); ++i)
        if (HoldsBodyInteraction(f[i])) {
            // The scope puts the slot's zero-based index in the error's path, so the third slot is
            // reported under "[2]".
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            ctx.Error("GlobalCharacterDamageInteraction belongs in the entity's Interactions, not in a collider's: "
                      "a collider's slots are told no body");
        }
}
