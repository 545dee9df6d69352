/*
 * Checks how a visit travels through interaction slots: an entity asks its slots in order until
 * one interacts, and a limb's provider asks its own slots before passing the visit on to its
 * entity. Entities are copies the object factory makes from one template, which is filled before
 * Build. Probe slots write their label to a static log shared by all tests, so SetUp clears it,
 * while the visiter records what reaches it. Together the two lists show which slots were asked
 * and where the walk stopped.
 */
#include "game/Scripts/Core/Entity/InteractionLogic/ProtocolFixture.h"
#include "game/Scripts/Core/Factory/WorldFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"

#include "engine/core/Errors.h"

namespace {

using namespace WorldFixture;
using namespace ProtocolFixture;

/// Entities made by the object factory from a template with three probe slots and a limb collider
/// whose provider has one probe slot of its own.
class InteractionProtocolTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterProbeTypes();
        ProbeInteraction::Log().clear();
        slotted = MakeTemplate<EntityContext>("Slotted");
        // The labels give the order of the walk, and a default answer lets a visit pass on, so a
        // test sets only the answers it cares about.
        for (const char* label : {"a", "b", "c"})
            slotted->Interactions.push_back(MonoSlot(AddProbe(slotted->GetGameObject(), label, Static::Default)));
        GameObject* limb = SceneManager::CreateTemplateObject("Limb");
        limb->GetTransform().SetParent(&slotted->GetTransform(), false);
        auto* provider =
            static_cast<MonoInteractProvider*>(limb->Attach(std::make_unique<MonoInteractProvider>(), false));
        // The provider points at the template's own entity here. In a created copy it has to point
        // at the copy, which the tests check by comparing the two uids.
        provider->SetContext(slotted);
        provider->Interactions().push_back(MonoSlot(AddProbe(*limb, "own", Static::Default)));
        slotted->Providers.push_back(provider);
        factoryData->Entries.push_back({"slotted", slotted, EntityType::Object});
        Build();
    }

    EntityContext* Make() { return Objects().CreateObject("slotted"); }
    // Valid for slots 0 to 2, the probes. The destroy slot added at creation is an interface slot,
    // and the cast would be wrong for it.
    static ProbeInteraction* Slot(EntityContext* e, std::size_t i) {
        return static_cast<ProbeInteraction*>(e->Interactions[i].MonoInteraction.Get());
    }
    static MonoInteractProvider* ProviderOf(EntityContext* e) { return e->Providers[0].Get(); }
    static ProbeInteraction* Own(EntityContext* e) {
        return static_cast<ProbeInteraction*>(ProviderOf(e)->Interactions()[0].MonoInteraction.Get());
    }

    // The template, not a living entity; tests compare against it to see that creation leaves it
    // untouched.
    EntityContext* slotted = nullptr;
    InteractionCallMeta meta;
};

// `answers` needs one entry for each of the three probes, because the test indexes it without a
// check.
struct WalkCase {
    const char* name;
    std::vector<InteractionResultMeta> answers; // of slots a, b, c
    std::vector<std::string> visited;
    InteractionResultMeta result;
};

class EntityWalkTest : public InteractionProtocolTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(EntityWalkTest, SlotsAreToldTheirOwnerAndVisitedInOrderUntilOneInteracts) {
    const WalkCase& c = GetParam();
    EntityContext* e = Make();
    for (std::size_t i = 0; i < 3; ++i) Slot(e, i)->Answer = c.answers[i];
    RecordingVisiter visiter;
    EXPECT_EQ(e->Visit(visiter, meta), c.result);
    EXPECT_EQ(ProbeInteraction::Log(), c.visited);
    // The destroy slot comes after the probes, so the visiter hears of it only when all three were
    // asked and none interacted. In the SecondBlocks case the walk ends at b and the visiter's
    // list stays empty.
    const bool reachedDestroy = c.visited.size() == 3 && !c.result.Interacted;
    EXPECT_EQ(visiter.Visits, reachedDestroy ? std::vector<std::string>{"destroy"} : std::vector<std::string>{});
}

const InteractionResultMeta D = Static::Default;
const InteractionResultMeta P = Static::InteractedPassed;
const InteractionResultMeta B = Static::Blocked;
const InteractionResultMeta IB = Static::InteractedBlocked;
// A probe adds "owned" to its label when it was told its entity before the visit.
const std::vector<std::string> ALL = {"a owned", "b owned", "c owned"};

// Only an answer that interacted ends the walk, whether it passes or blocks. In the last case a
// and b block without interacting, so c is still asked and the result is the default, not the
// block.
INSTANTIATE_TEST_SUITE_P(Answers, EntityWalkTest,
                         ::testing::Values(WalkCase{"AllDefault", {D, D, D}, ALL, D},
                                           WalkCase{"FirstPasses", {P, D, D}, {"a owned"}, P},
                                           WalkCase{"SecondBlocks", {D, IB, D}, {"a owned", "b owned"}, IB},
                                           WalkCase{"ABlockWithoutInteractionIsDropped", {B, B, D}, ALL, D}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(InteractionProtocolTest, CreationAppendsTheDestroySlotLastAndInjectsTheProvidersSlots) {
    EntityContext* e = Make();
    // Three probes from the template and the destroy slot.
    ASSERT_EQ(e->Interactions.size(), 4u);
    const InteractionData& last = e->Interactions.back();
    EXPECT_EQ(last.InteractionType, InteractionType::InterfaceInteraction);
    auto* destroy = dynamic_cast<EntityDestroyInteractable*>(last.GetInteraction());
    ASSERT_NE(destroy, nullptr);
    EXPECT_EQ(Own(e)->Injections, 1) << "the provider's MonoInteraction slot is injected";
    EXPECT_EQ(Slot(e, 0)->Injections, 0);
    EXPECT_EQ(Own(slotted)->Injections, 0) << "not the template's";

    // The owner is handed over during the walk, so the destroy slot is checked after a visit.
    RecordingVisiter visiter;
    e->Visit(visiter, meta);
    EXPECT_EQ(destroy->Entity(), e) << "the destroy slot is told its owner at the visit";
    EXPECT_EQ(destroy->Uid(), e->Uid());
}

TEST_F(InteractionProtocolTest, TheDeleteToolFallsThroughEveryOtherSlotAndRemovesTheEntity) {
    EntityContext* e = Make();
    // A handle can still be asked after the object is gone, where a plain pointer would dangle.
    Handle<GameObject> object = &e->GetGameObject();
    const std::size_t registered = Repository().EntityContexts().Count();
    RecordingVisiter deleteTool;
    // With a repository set, the visiter removes the entity when it reaches the destroy slot.
    deleteTool.Repository = &Repository();
    EXPECT_EQ(ProviderOf(e)->Visit(deleteTool, meta), Static::InteractedBlocked);
    EXPECT_EQ(ProbeInteraction::Log(), (std::vector<std::string>{"own", "a owned", "b owned", "c owned"}));
    // The entity leaves the repository at once, while its object lives until the frame ends.
    EXPECT_EQ(Repository().EntityContexts().Count(), registered - 1);
    EXPECT_TRUE(object.IsAlive()) << "destroyed at the end of the frame";
    EndFrame();
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(InteractionProtocolTest, AProviderAnswersFromItsOwnSlotsBeforeItsEntitysAndWithoutOneDefault) {
    EntityContext* e = Make();
    MonoInteractProvider* provider = ProviderOf(e);
    EXPECT_EQ(provider->Uid(), e->Uid());
    // Both answers interact but differ, so the result tells which slot was heard: the own one,
    // with the entity's first slot never asked.
    Own(e)->Answer = Static::InteractedPassed;
    Slot(e, 0)->Answer = Static::InteractedBlocked;
    RecordingVisiter visiter;
    EXPECT_EQ(provider->Visit(visiter, meta), Static::InteractedPassed);
    EXPECT_EQ(ProbeInteraction::Log(), std::vector<std::string>{"own"}) << "the own slot is told no owner";

    // Without an entity there is nothing to fall back on. The own slot's block did not interact,
    // so it is dropped, the result is the default and the uid reads 0.
    provider->SetContext(nullptr);
    Own(e)->Answer = Static::Blocked;
    EXPECT_EQ(provider->Visit(visiter, meta), Static::Default);
    EXPECT_EQ(provider->Uid(), 0u);
}

TEST_F(InteractionProtocolTest, GlobalSlotsResolveTheirKeyAndAMissingKeyOrBadTypeThrowsAtTheVisit) {
    auto bodyExplosion = std::make_shared<GlobalCharacterDamageInteraction>();
    auto table = std::make_shared<GlobalInteractionData>();
    InteractionData entry;
    entry.SoInteraction = bodyExplosion;
    table->InteractionsData.push_back(entry);
    // The table derives the key from the type name of the asset, as the entry sets none.
    EXPECT_EQ(table->GetKeys(), std::vector<std::string>{"GlobalCharacterDamageInteraction"});

    EntityContext* e = Make();
    InteractionData global;
    global.InteractionType = InteractionType::GlobalInteraction;
    global.InteractionKey = "GlobalCharacterDamageInteraction";
    global.ReferenceData = table;
    EXPECT_EQ(global.GetKeys(), table->GetKeys());
    // Placed in front of the probes, so its interacting answer ends the walk before any of them.
    e->Interactions.insert(e->Interactions.begin(), global);
    RecordingVisiter visiter;
    visiter.Answers["global"] = Static::InteractedBlocked;
    EXPECT_EQ(e->Visit(visiter, meta), Static::InteractedBlocked);
    EXPECT_EQ(visiter.Visits, std::vector<std::string>{"global"});

    e->Interactions[0].InteractionKey = "Nope";
    // The key is looked up during the visit, so changing it on a living entity takes effect at the
    // next one. The failure line catches a visit that returns normally.
    try {
        e->Visit(visiter, meta);
        ADD_FAILURE() << "expected a throw";
    } catch (const Engine::NullReferenceException& ex) {
        EXPECT_STREQ(ex.what(), "GLOBAL Interaction data [Nope] not found!");
    }
    // The key is still the missing one, yet the exception is a different one: the type is judged
    // before the key matters.
    e->Interactions[0].InteractionType = static_cast<InteractionType>(7);
    EXPECT_THROW(e->Visit(visiter, meta), Engine::ArgumentOutOfRangeException);
}

TEST_F(InteractionProtocolTest, TheBodysSharedExplosionInteractionKeepsItsBodyAsAHandle) {
    GlobalCharacterDamageInteraction shared;
    auto* first = static_cast<CharacterContext*>(Objects().CreateObject("body"));
    auto* second = static_cast<CharacterContext*>(Objects().CreateObject("body"));
    shared.SetCharContext(first);
    shared.SetCharContext(second);
    EXPECT_EQ(shared.CharacterContext(), second) << "it acts for the body told last";
    SceneManager::Destroy(&second->GetGameObject());
    EndFrame();
    // The first body is still alive, but the interaction does not go back to it.
    EXPECT_EQ(shared.CharacterContext(), nullptr) << "a destroyed body reads as absent, not dangling";
}

} // namespace
