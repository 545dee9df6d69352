#pragma once
// The interaction provider on a collider: the collider's own slots, then its entity's slots.
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionData.h"

#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Core::Entity::InteractionLogic {

/// Takes the entity it belongs to.
class IContextAcceptor {
public:
    virtual ~IContextAcceptor() = default;
    virtual void SetContext(EntityContext* context) = 0;
};

/// A collider's own interaction slots. Unlike an entity's slots they are told no owner, so a slot that
/// holds the body's shared explosion interaction is a content error here (it would act for whatever body
/// it was told last).
struct ProviderInteractions : std::vector<InteractionData> {
    using std::vector<InteractionData>::vector;
};

class MonoInteractProvider : public Engine::Component, public IInteractableProvider, public IContextAcceptor {
public:
    std::uint32_t Uid() const override { return GetUid(); }
    /// The collider's slots in order, without telling them an owner; the first that interacts answers.
    /// Otherwise the entity's own visit, or Default without an entity.
    InteractionResultMeta Visit(IInteractorVisiter& visiter, InteractionCallMeta& meta) override;
    /// Sets the owning entity (set in the template; nothing calls it at run time).
    void SetContext(EntityContext* context) override;
    /// The owning entity's uid, or 0 without one.
    virtual std::uint32_t GetUid() const;
    /// Injects every MonoInteraction slot's component from `resolver`; called by the entity's creation step.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    /// The owning entity; null when none is set or it is gone.
    EntityContext* Context() const;
    const ProviderInteractions& Interactions() const { return _interactions; }
    ProviderInteractions& Interactions() { return _interactions; }

    static void Reflect(Engine::TypeBuilder<MonoInteractProvider>& b);

protected:
    Engine::Handle<EntityContext> _context;
    ProviderInteractions _interactions;
};

} // namespace Core::Entity::InteractionLogic

template <>
struct Engine::FieldTraits<Core::Entity::InteractionLogic::ProviderInteractions> {
    static constexpr bool HasReferences = true;
    /// Reads the list, then refuses slots holding GlobalCharacterDamageInteraction.
    static void Read(Core::Entity::InteractionLogic::ProviderInteractions& f, const Json& v, ILoadContext& ctx);
    static void Remap(Core::Entity::InteractionLogic::ProviderInteractions& f, const ObjectRemap& r);
};
