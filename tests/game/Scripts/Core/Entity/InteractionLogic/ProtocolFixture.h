#pragma once
// Visitors and interactions that record what the protocol does with them.
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/AbstractMonoInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDestroyInteractable.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/InteractionLogic/InteractionData.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistration.h"

#include <map>
#include <string>
#include <vector>

namespace ProtocolFixture {

using namespace Core::Entity::InteractionLogic;
using Core::Entity::EntityContext;
using Static = StaticInteractionResultMeta;

/// Answers each kind with what Answers says (Default otherwise) and records the kinds it was offered.
/// With a repository it acts as the delete tool on destroy interactions.
class RecordingVisiter final : public IInteractorVisiter {
public:
    InteractionResultMeta Accept(GlobalCharacterDamageInteraction&, InteractionCallMeta& m) override {
        return Answer("global", m);
    }
    InteractionResultMeta Accept(DragInteraction&, InteractionCallMeta& m) override { return Answer("drag", m); }
    InteractionResultMeta Accept(EnviromentProjectileInteraction&, InteractionCallMeta& m) override {
        return Answer("surface", m);
    }
    InteractionResultMeta Accept(EntityDamagable&, InteractionCallMeta& m) override { return Answer("damage", m); }
    InteractionResultMeta Accept(EntityDestroyInteractable& interaction, InteractionCallMeta& m) override {
        // With a repository the interaction is really destroyed and the answer is fixed. Answers
        // is not consulted and Metas gets no entry, so Visits can then be longer than Metas.
        if (Repository) {
            interaction.Destroy(*Repository);
            Visits.push_back("destroy");
            return Static::InteractedBlocked;
        }
        return Answer("destroy", m);
    }
    InteractionResultMeta Accept(PlayerInputInteraction&, InteractionCallMeta& m) override { return Answer("use", m); }

    std::map<std::string, InteractionResultMeta> Answers;
    std::vector<std::string> Visits;
    std::vector<InteractionCallMeta> Metas;
    // Borrowed, so it has to outlive the visits; null selects plain recording.
    Core::Entity::Repository::IEntityRepository* Repository = nullptr;

private:
    InteractionResultMeta Answer(const std::string& kind, const InteractionCallMeta& meta) {
        Visits.push_back(kind);
        Metas.push_back(meta);
        // Looks up with find so that an unlisted kind adds no entry: with only "drag" in Answers,
        // a "use" visit returns Default and leaves the map as it was.
        auto it = Answers.find(kind);
        return it == Answers.end() ? Static::Default : it->second;
    }
};

/// A slot that answers on its own (without calling the visitor back), writing its name to a shared log.
class ProbeInteraction : public AbstractMonoInteraction {
public:
    void SetEntityContext(EntityContext* entity) override { Owner = entity; }
    InteractionResultMeta Visit(IInteractorVisiter&, InteractionCallMeta& meta) override {
        // Copied, so a test can still read the call data after the caller's record has changed or
        // gone.
        LastMeta = meta;
        // The suffix shows whether an entity was set and is still alive: label "e5" logs "e5
        // owned", a probe without an entity logs just its label.
        Log().push_back(Label + (Owner.Get() ? " owned" : ""));
        return Answer;
    }
    void Inject(Engine::Di::IObjectResolver&) override { ++Injections; }

    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    std::string Label;
    InteractionResultMeta Answer;
    Engine::Handle<EntityContext> Owner;
    InteractionCallMeta LastMeta;
    int Injections = 0;

    static void Reflect(Engine::TypeBuilder<ProbeInteraction>&) {}
};

// The flag lets every SetUp call this freely, with the type registered once per process.
inline void RegisterProbeTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Engine::TypeRegistry::RegisterComponent<ProbeInteraction>("TestProbeInteraction");
}

/// A MonoInteraction slot holding `interaction`.
inline InteractionData MonoSlot(AbstractMonoInteraction* interaction) {
    InteractionData slot;
    // The type tag and the pointer belong together, so both are set here.
    slot.InteractionType = InteractionType::MonoInteraction;
    slot.MonoInteraction = interaction;
    return slot;
}

/// A probe on `object` answering `answer`.
inline ProbeInteraction* AddProbe(Engine::GameObject& object, const std::string& label, InteractionResultMeta answer) {
    auto* probe =
        static_cast<ProbeInteraction*>(object.Attach(std::make_unique<ProbeInteraction>(), !object.IsTemplate()));
    // The object owns the probe and the returned pointer is borrowed. Label and Answer are set
    // after Attach, so anything that runs during Attach sees their defaults.
    probe->Label = label;
    probe->Answer = answer;
    return probe;
}

} // namespace ProtocolFixture
