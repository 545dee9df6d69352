// A jet head spawned over the running game's level bombs the player: its own sensor finds the player's
// body, it flies at it when the body is out of its bay's reach, drops bombs from its bay, and the bombs
// walk on the navigation mesh to the body, explode beside it with blast damage and are removed afterwards.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Head/JetBombContext.h"
#include "Scripts/Core/Entity/LifeEntity.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "engine/bt/Blackboard.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Head::AiJetHeadAdapter;
using Core::Entity::Head::JetBombContext;

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

/// What one bombing run showed.
struct Outcome {
    bool targeted = false;
    float startDistance = 0;
    float nearest = 0;
    int bombs = 0;
    bool walked = false;
    bool explodedNearBody = false;
    bool blastRemoved = false;
    float healthBefore = 0;
    float healthAfter = 0;
};

class JetHeadBombingTest : public PlayerGameFixture {
protected:
    /// Clears the level's own fighters, spawns a jet head at `offset` from the player's body through the
    /// AI head factory and plays until a bomb has exploded beside the body and been removed, or 30 s.
    void Bomb(const Vector3& offset, Outcome& run) {
        for (int i = 0; i < 60 && !Body(); ++i) RunFrames(1);
        ASSERT_NE(Body(), nullptr);
        Handle<Core::Entity::Characters::CharacterContext> body = Body();
        auto repository = Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>();
        // The level's own fighters would shoot the jet and its bombs down; they die first, so only the
        // jet and the player are left in play.
        for (Core::Entity::EntityContext* entity : repository->EntityContexts()) {
            auto* life = dynamic_cast<Core::Entity::LifeEntity*>(entity);
            if (!life || life == body.Get()) continue;
            life->Health().DoDamage(
                Core::HealthSystem::DamageArgs(nullptr, life->Health().CurrentHealth() + 1, 0, 0, 0, 0, 0, 0));
        }
        RunFrames(30);
        const Vector3 start = body->MainTransform()->Position() + offset;
        auto* adapter = dynamic_cast<AiJetHeadAdapter*>(
            Sandbox()->Resolve<Core::Factory::IAiHeadFactory>()->Create("jet_head", start, Math::Euler(0, 180, 0)));
        ASSERT_NE(adapter, nullptr);
        Handle<Core::Entity::Head::HeadContext> head = adapter->CurrentContext();
        ASSERT_NE(head.Get(), nullptr);
        Bt::Blackboard* blackboard = adapter->AiBlackboard();
        ASSERT_NE(blackboard, nullptr);
        std::shared_ptr<IAiTarget> player;
        ASSERT_TRUE(body->TryGetAiTarget(player));
        run.healthBefore = body->Health().CurrentHealth();
        run.startDistance = FlatDistance(head->GetTransform().Position(), body->MainTransform()->Position());
        run.nearest = run.startDistance;

        std::vector<Handle<JetBombContext>> bombs;
        Handle<JetBombContext> blast;
        int explodedAt = -1;
        for (int i = 0; i < 30 * 60 && !(blast.Get() == nullptr && explodedAt >= 0); ++i) {
            RunFrames(1);
            ASSERT_NE(body.Get(), nullptr);
            const Vector3 at = body->MainTransform()->Position();
            if (head.Get()) {
                run.targeted = run.targeted || blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget") == player;
                run.nearest = std::min(run.nearest, FlatDistance(head->GetTransform().Position(), at));
            }
            for (Core::Entity::EntityContext* entity : repository->EntityContexts()) {
                auto* bomb = dynamic_cast<JetBombContext*>(entity);
                if (!bomb) continue;
                bool known = false;
                for (const auto& seen : bombs) known = known || seen.Get() == bomb;
                if (!known) bombs.emplace_back(bomb);
            }
            for (const auto& handle : bombs) {
                JetBombContext* bomb = handle.Get();
                if (!bomb) continue;
                auto* agent = bomb->GetGameObject().GetComponent<Nav::NavMeshAgent>();
                run.walked = run.walked || (bomb->IsActive() && agent && agent->Enabled() && bomb->IsOnNavMesh());
                if (bomb->HasExploded() && explodedAt < 0 &&
                    glm::distance(bomb->GetTransform().Position(), at) < EXPLOSION_REACH) {
                    explodedAt = i;
                    blast = handle;
                    run.explodedNearBody = true;
                }
            }
        }
        run.bombs = static_cast<int>(bombs.size());
        run.blastRemoved = explodedAt >= 0 && blast.Get() == nullptr;
        run.healthAfter = body->Health().CurrentHealth();
    }

    /// The bomb's blast radius.
    static constexpr float EXPLOSION_REACH = 3.5f;
};

TEST_F(JetHeadBombingTest, WithinItsBaysReachTheJetDropsBombsThatWalkToThePlayerAndBlowUpBesideIt) {
    Outcome run;
    ASSERT_NO_FATAL_FAILURE(Bomb(Vector3(0, 6, 20), run));
    EXPECT_TRUE(run.targeted) << "the head's sensor makes the player's body its target";
    EXPECT_GT(run.bombs, 0) << "bombs dropped from the bay appear in the registry";
    EXPECT_TRUE(run.walked) << "a bomb walks on the navigation mesh";
    EXPECT_TRUE(run.explodedNearBody) << "a bomb explodes beside the player's body";
    EXPECT_LT(run.healthAfter, run.healthBefore) << "the blast hurts the body";
    EXPECT_TRUE(run.blastRemoved) << "the exploded bomb is removed from the scene and the registry";
}

TEST_F(JetHeadBombingTest, OutOfItsBaysReachTheJetFliesToThePlayerAndBombsIt) {
    Outcome run;
    ASSERT_NO_FATAL_FAILURE(Bomb(Vector3(0, 6, 36), run));
    EXPECT_TRUE(run.targeted) << "the head's sensor makes the player's body its target";
    EXPECT_LT(run.nearest, run.startDistance - 6) << "the head flies into its bay's reach";
    EXPECT_GT(run.bombs, 0);
    EXPECT_TRUE(run.explodedNearBody);
    EXPECT_LT(run.healthAfter, run.healthBefore) << "the blast hurts the body";
    EXPECT_TRUE(run.blastRemoved);
}

} // namespace
