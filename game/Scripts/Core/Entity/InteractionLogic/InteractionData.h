#pragma once
// Interaction slots: which interaction an entity or a collider offers, set in template objects, and
// the shared table that slots of kind GlobalInteraction name by key.
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/AbstractSoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace Core::Entity::InteractionLogic {

enum class InteractionType {
    ScriptableInteraction = 0,
    MonoInteraction = 1,
    GlobalInteraction = 2,
    InterfaceInteraction = 3
};

} // namespace Core::Entity::InteractionLogic

template <>
struct Engine::EnumNames<Core::Entity::InteractionLogic::InteractionType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Entity::InteractionLogic::InteractionType>> Values() {
        using T = Core::Entity::InteractionLogic::InteractionType;
        return {{"ScriptableInteraction", T::ScriptableInteraction},
                {"MonoInteraction", T::MonoInteraction},
                {"GlobalInteraction", T::GlobalInteraction},
                {"InterfaceInteraction", T::InterfaceInteraction}};
    }
};

namespace Core::Entity::InteractionLogic {

class GlobalInteractionData;

/// One interaction slot. The member that InteractionType selects is the slot's interaction.
struct InteractionData {
    InteractionLogic::InteractionType InteractionType = InteractionLogic::InteractionType::ScriptableInteraction;
    /// A shared interaction asset.
    std::shared_ptr<AbstractSoInteraction> SoInteraction;
    /// An interaction component of the template.
    Engine::Handle<AbstractMonoInteraction> MonoInteraction;
    /// The class name of the GlobalInteractionData entry a GlobalInteraction slot refers to.
    std::string InteractionKey;
    std::shared_ptr<GlobalInteractionData> ReferenceData;
    /// A plain interaction object; filled only at run time.
    std::shared_ptr<IInteractableContexted> InterfaceInteraction;

    /// The interaction the slot's type selects (null when that member is empty). Throws
    /// NullReferenceException for a global key without an entry and ArgumentOutOfRangeException for a
    /// type outside 0-3.
    IInteractableContexted* GetInteraction() const;
    /// The keys a GlobalInteraction slot may choose (an editing aid); empty without ReferenceData.
    std::vector<std::string> GetKeys() const;

    static void Reflect(Engine::TypeBuilder<InteractionData>& b);
};

} // namespace Core::Entity::InteractionLogic

/// Slots are read as records and then checked: a type outside 0-3 and a global key that names no entry
/// of its table are content errors at load as well as at visit time.
template <>
struct Engine::FieldTraits<Core::Entity::InteractionLogic::InteractionData> {
    static constexpr bool HasReferences = true;
    static void Read(Core::Entity::InteractionLogic::InteractionData& f, const Json& v, ILoadContext& ctx);
    static void Remap(Core::Entity::InteractionLogic::InteractionData& f, const ObjectRemap& r);
};

namespace Core::Entity::InteractionLogic {

/// The shared interactions that GlobalInteraction slots name by key: the class name of the object
/// an entry's GetInteraction returns.
class GlobalInteractionData : public Engine::Asset {
public:
    std::vector<InteractionData> InteractionsData;

    /// The entries' keys in array order.
    std::vector<std::string> GetKeys() const;
    /// The interaction of the first entry whose key is `key`; throws NullReferenceException
    /// "GLOBAL Interaction data [" + key + "] not found!" when none is.
    IInteractableContexted* GetDataByKey(const std::string& key) const;
    /// The key an interaction is listed under: its registered type name, else its class name.
    static std::string ClassName(const IInteractableContexted& interaction);

    static void Reflect(Engine::TypeBuilder<GlobalInteractionData>& b);
};

} // namespace Core::Entity::InteractionLogic
