/*
 * Resolves interaction slots to the object they offer and checks them when content is loaded. For
 * a GlobalInteraction slot, GetInteraction asks the ReferenceData table, which resolves its own
 * entries in order and compares each one's class name with the slot's key. Read fills a slot
 * through its reflected fields and then lets CheckSlot report a bad type or key to the load
 * context, while GetInteraction throws for the same mistakes at run time.
 */
#include "Scripts/Core/Entity/InteractionLogic/InteractionData.h"

#include "engine/core/Errors.h"
#include "engine/di/TypeName.h"
#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <typeindex>

namespace Core::Entity::InteractionLogic {

IInteractableContexted* InteractionData::GetInteraction() const {
    switch (InteractionType) {
    case InteractionLogic::InteractionType::ScriptableInteraction: return SoInteraction.get();
    case InteractionLogic::InteractionType::MonoInteraction: return MonoInteraction.Get();
    case InteractionLogic::InteractionType::GlobalInteraction:
        if (!ReferenceData)
            throw Engine::NullReferenceException("GLOBAL Interaction data [" + InteractionKey + "] not found!");
        return ReferenceData->GetDataByKey(InteractionKey);
    case InteractionLogic::InteractionType::InterfaceInteraction: return InterfaceInteraction.get();
    }
    // A value outside 0-3 matches no case and falls through to here; the message carries the
    // number.
    throw Engine::ArgumentOutOfRangeException("InteractionType", std::to_string(static_cast<int>(InteractionType)));
}

std::vector<std::string> InteractionData::GetKeys() const {
    return ReferenceData ? ReferenceData->GetKeys() : std::vector<std::string>{};
}

std::vector<std::string> GlobalInteractionData::GetKeys() const {
    std::vector<std::string> keys;
    // Entries that resolve to null are left out, so the list can be shorter than InteractionsData.
    // An entry that is itself a GlobalInteraction is looked up in its own table and can throw
    // here.
    for (const auto& entry : InteractionsData)
        if (const IInteractableContexted* interaction = entry.GetInteraction()) keys.push_back(ClassName(*interaction));
    return keys;
}

IInteractableContexted* GlobalInteractionData::GetDataByKey(const std::string& key) const {
    for (const auto& entry : InteractionsData)
        if (IInteractableContexted* interaction = entry.GetInteraction(); interaction && ClassName(*interaction) == key)
            return interaction;
    throw Engine::NullReferenceException("GLOBAL Interaction data [" + key + "] not found!");
}

std::string GlobalInteractionData::ClassName(const IInteractableContexted& interaction) {
    // typeid on the reference gives the dynamic type, so the key follows the concrete class and
    // not the interface.
    if (const Engine::TypeInfo* info = Engine::TypeRegistry::Find(std::type_index(typeid(interaction))))
        return info->Name;
    const std::string name = Engine::Di::TypeName(typeid(interaction));
    const auto colon = name.rfind("::");
    // Keeps the part after the last scope: "A::B::Lamp" gives "Lamp", and a name without "::"
    // stays whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void InteractionData::Reflect(Engine::TypeBuilder<InteractionData>& b) {
    b.Field("InteractionType", &InteractionData::InteractionType)
        .Field("SoInteraction", &InteractionData::SoInteraction)
        .Field("MonoInteraction", &InteractionData::MonoInteraction)
        .Field("InteractionKey", &InteractionData::InteractionKey)
        .Field("ReferenceData", &InteractionData::ReferenceData);
}

} // namespace Core::Entity::InteractionLogic

namespace {

using Core::Entity::InteractionLogic::InteractionData;
using Core::Entity::InteractionLogic::InteractionType;

void CheckSlot(const InteractionData& slot, Engine::ILoadContext& ctx) {
    const int type = static_cast<int>(slot.InteractionType);
    if (type < 0 || type > 3) {
        ctx.Error("InteractionType " + std::to_string(type) + " is no interaction type (0-3)");
        return;
    }
    // The other kinds may have an empty member: GetInteraction then returns null, so no error is
    // raised for them here.
    if (slot.InteractionType != InteractionType::GlobalInteraction) return;
    if (!slot.ReferenceData) {
        ctx.Error("a GlobalInteraction slot needs its ReferenceData");
        return;
    }
    std::vector<std::string> keys;
    // GetKeys resolves every entry of the table and can throw for a bad one; the exception becomes
    // a content error of this slot instead of leaving the load.
    try {
        keys = slot.ReferenceData->GetKeys();
    } catch (const std::exception& e) {
        ctx.Error(std::string("ReferenceData cannot list its keys: ") + e.what());
        return;
    }
    if (std::find(keys.begin(), keys.end(), slot.InteractionKey) == keys.end())
        ctx.Error("GLOBAL Interaction data [" + slot.InteractionKey + "] not found!");
}

} // namespace

void Engine::FieldTraits<InteractionData>::Read(InteractionData& f, const Json& v, ILoadContext& ctx) {
    if (!v.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    // Built once, on the first read, and shared by every later one.
    static const std::vector<FieldInfo> fields = ReflectFields<InteractionData>();
    ReadFields(fields, &f, v, ctx, "InteractionData");
    CheckSlot(f, ctx);
}

void Engine::FieldTraits<InteractionData>::Remap(InteractionData& f, const ObjectRemap& r) {
    static const std::vector<FieldInfo> fields = ReflectFields<InteractionData>();
    for (auto& field : fields)
        if (field.Remap) field.Remap(&f, r);
}

namespace Core::Entity::InteractionLogic {

void GlobalInteractionData::Reflect(Engine::TypeBuilder<GlobalInteractionData>& b) {
    b.Field("InteractionsData", &GlobalInteractionData::InteractionsData);
}

} // namespace Core::Entity::InteractionLogic
