// The AI character controller from its shipped template: binding a body, striking back, death and the
// body's removal.
#include "BodyFixture.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/Adapters/AiCharacterAdapter.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/FrameLoop.h"

#include <cstdlib>

namespace {

using namespace BodyFixture;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Characters::Adapters::AiCharacterAdapter;

class AiCharacterAdapterTest : public BodyTest {
protected:
    void SetUp() override {
        // The base set-up registers the game types and builds the container, both of which
        // MakeController relies on when it loads the template and injects the adapter.
        BodyTest::SetUp();
        const char* dir = std::getenv("CONTENT_DIR");
        Content::ContentLoader::SetRoot(dir ? dir : "content");
    }
    /// A controller of the shipped template bound to a new body of uid `uid`, as the AI factory makes it.
    AiCharacterAdapter* MakeController(std::uint32_t uid, const Vector3& position = Vector3(0)) {
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/ai/AiCharacterAdapter");
        EXPECT_NE(source, nullptr);
        auto* adapter =
            SceneManager::Instantiate(*source, position, Math::Identity())->GetComponent<AiCharacterAdapter>();
        // Order matters here: services are injected before Init, and the controller is initialised
        // before a body is bound to it. The body enters the registry last, when it already has its
        // uid and its controller.
        container->Inject(*adapter);
        adapter->Init();
        CharacterContext* body = MakeBody(uid, position);
        adapter->SetEntityContext(body);
        Repository().AddGenericEntity<CharacterContext>(body);
        return adapter;
    }
    // The result of TryGetAiTarget is dropped, so a body that offers no target shows up as a null
    // pointer.
    static std::shared_ptr<IAiTarget> TargetOf(CharacterContext* body) {
        std::shared_ptr<IAiTarget> target;
        body->TryGetAiTarget(target);
        return target;
    }
    static std::shared_ptr<IAiTarget> HeldTarget(AiCharacterAdapter& adapter) {
        return adapter.Blackboard()->GetValue<std::shared_ptr<IAiTarget>>("AiTarget");
    }
};

TEST_F(AiCharacterAdapterTest, BindingHangsTheBodyUnderTheControllerAndWritesTheBlackboard) {
    // Bodies share this data object, so the speed has to be changed before MakeController binds
    // the body and the value is copied to the blackboard.
    data->MoveSpeed = 3.5f;
    AiCharacterAdapter* adapter = MakeController(1, {2, 0, 3});
    CharacterContext* body = adapter->CurrentContext();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(adapter->Binded());
    EXPECT_EQ(body->CharacterController->Parent(), &adapter->GetTransform());
    EXPECT_EQ(body->Ragdoll()->TargetRoot.Get(), &adapter->GetTransform());
    EXPECT_EQ(body->Ragdoll()->SolverIterations, adapter->AdapterData->SolverIteration);
    EXPECT_FLOAT_EQ(adapter->NavMeshAgent()->Height(), data->ColliderHeight);
    EXPECT_FLOAT_EQ(adapter->NavMeshAgent()->Radius(), data->AgentRadius);
    Bt::Blackboard* bb = adapter->Blackboard();
    EXPECT_TRUE(bb->GetValue<bool>("binded"));
    EXPECT_FLOAT_EQ(bb->GetValue<float>("speed"), 3.5f);
    EXPECT_FALSE(testLog.Contains("RigProvider", LogLevel::Error)) << "the tree declares what binding writes";
}

TEST_F(AiCharacterAdapterTest, OnlyDamageFromAnotherLiveEntityRetargets) {
    AiCharacterAdapter* adapter = MakeController(1);
    CharacterContext* self = adapter->CurrentContext();
    CharacterContext* chased = MakeBody(2, {10, 0, 0});
    CharacterContext* attacker = MakeBody(3, {-5, 0, 0});
    CharacterContext* deadAttacker = MakeBody(4, {-6, 0, 0});
    // The attacker is killed before the adapter is hit, so its object still exists as a damage
    // source but no longer counts as living.
    deadAttacker->Health().ForceDeath();
    struct Case {
        const char* name;
        Core::Entity::EntityContext* source;
        bool retargets;
    };
    const Case cases[] = {
        {"its own grenade", self, false},
        {"a dead attacker", deadAttacker, false},
        {"no source", nullptr, false},
        {"a live attacker", attacker, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chased target is put back before each hit, so a retarget in one case cannot pass for
        // the result of the next.
        adapter->Blackboard()->SetValue("AiTarget", TargetOf(chased));
        // The damage goes straight to the health, past the limb receivers and their multipliers,
        // with the source as the first argument.
        self->Health().DoDamage(DamageArgs(c.source, 1, 0, 0, 0, 0, 0, 0));
        // The comparison is by pointer, so it relies on a body handing out the same target object
        // at each call.
        EXPECT_EQ(HeldTarget(*adapter), c.retargets ? TargetOf(attacker) : TargetOf(chased));
    }
}

TEST_F(AiCharacterAdapterTest, DeathStopsTheAgentAndColliderButNotTheTree) {
    AiCharacterAdapter* adapter = MakeController(1);
    // Frames must run before the tree runner is checked, since the test then compares its state
    // before and after the death.
    Simulate(0.1f);
    ASSERT_TRUE(adapter->TreeRunner()->IsRunning());
    adapter->CurrentContext()->Health().ForceDeath();
    // No frame runs between the death and these checks, so the agent and collider have to be
    // switched off within the ForceDeath call itself.
    EXPECT_FALSE(adapter->NavMeshAgent()->Enabled());
    EXPECT_FALSE(adapter->Collider()->Enabled());
    Simulate(0.1f);
    EXPECT_TRUE(adapter->TreeRunner()->IsRunning()) << "the tree sees the dead body through its conditions";
    EXPECT_NE(adapter->CurrentContext(), nullptr) << "the body stays";
}

TEST_F(AiCharacterAdapterTest, RemovingTheBodyLeavesAStoppedUnboundControllerThatNeitherWalksNorBlocks) {
    AiCharacterAdapter* adapter = MakeController(1);
    Simulate(0.1f);
    // Handles are taken before the removal because they can be asked later whether their object
    // still exists, which a raw pointer cannot tell.
    Handle<AiCharacterAdapter> kept = adapter;
    CharacterContext* body = adapter->CurrentContext();
    Handle<CharacterContext> bodyHandle = body;
    // The body is handed the registry it was added to. After the frames below it is gone, so from
    // here on it is looked at through its handle alone.
    body->OnDestroyed(Repository()); // as the delete tool removes it
    Simulate(0.1f);
    // This has to be an assertion that ends the test, because the lines below use the raw adapter
    // pointer.
    ASSERT_NE(kept.Get(), nullptr) << "the controller's object stays";
    EXPECT_EQ(bodyHandle.Get(), nullptr) << "the body is destroyed";
    EXPECT_FALSE(adapter->TreeRunner()->IsRunning());
    EXPECT_FALSE(adapter->Binded());
    EXPECT_FALSE(adapter->Blackboard()->GetValue<bool>("binded"));
    EXPECT_FALSE(adapter->NavMeshAgent()->Enabled());
    EXPECT_FALSE(adapter->Collider()->Enabled());
}

} // namespace
