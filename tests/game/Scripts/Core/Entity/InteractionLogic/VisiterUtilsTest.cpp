/*
 * Checks how hits from physics casts become interaction visits: in which order, how often per
 * entity, and which answer ends the cast. Tests place boxes along +X, each with a provider that
 * either holds its own slot or points to an entity shared by several boxes. The cast reaches the
 * probes in those slots, which write to a process-wide log, and the tests compare that log and the
 * returned answer. SetUp therefore registers the component types and clears the log before
 * anything is placed.
 */
#include "game/Scripts/Core/Entity/InteractionLogic/ProtocolFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/InteractionLogic/VisiterUtils.h"
#include "Scripts/GameTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace ProtocolFixture;
using namespace Engine;

/// One collider on the cast's path: where it stands along +X, the uid of its entity (0: a provider of
/// its own without an entity) and what its slot answers.
struct Collider1 {
    // The centre of a unit box, so the face that is hit lies half a unit nearer: 3 here gives a
    // ray distance of 2.5.
    float X;
    std::uint32_t Uid;
    // For boxes that share a uid only the first one placed counts, because the entity gets its
    // probe once, when it is created.
    InteractionResultMeta Answer;
};

class VisiterUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        RegisterProbeTypes();
        ProbeInteraction::Log().clear();
    }

    /// A unit box at (x, 0, 0) on the Objects layer whose provider belongs to the entity of `uid`.
    GameObject* Place(const Collider1& c) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(LayerTable::Main().NameToLayer("Objects"));
        go->GetTransform().SetPosition(Vector3(c.X, 0, 0));
        go->AddComponent<Physics::BoxCollider>();
        auto* provider = go->AddComponent<MonoInteractProvider>();
        if (c.Uid == 0) {
            provider->Interactions().push_back(MonoSlot(AddProbe(*go, "free", c.Answer)));
            return go;
        }
        // Boxes with the same uid share one entity, like the limbs of one body.
        EntityContext* entity = EntityOf(c.Uid);
        if (!entity) {
            GameObject* root = GameObject::Create("Entity" + std::to_string(c.Uid));
            entity = root->AddComponent<EntityContext>();
            entity->SetUid(c.Uid);
            // The probe sits on a root without a collider, so a cast can reach the entity only
            // through its boxes.
            entity->Interactions.push_back(MonoSlot(AddProbe(*root, "e" + std::to_string(c.Uid), c.Answer)));
            entities.push_back(entity);
        }
        provider->SetContext(entity);
        return go;
    }
    EntityContext* EntityOf(std::uint32_t uid) const {
        for (auto* e : entities)
            if (e->Uid() == uid) return e;
        return nullptr;
    }
    // A sphere of radius 0.1 cast from the origin along +X for 20 units. The size of hits limits
    // how many hits are considered.
    InteractionResultMeta Cast(std::uint32_t selfUid, std::span<Physics::RaycastHit> hits) {
        RecordingVisiter visiter;
        return VisiterUtils::SphereCastVisit(selfUid, {Vector3(0), Vector3(1, 0, 0)}, 0.1f, hits, 20, visiter);
    }

    // Borrowed pointers to entities whose objects live in the scene.
    std::vector<EntityContext*> entities;
    std::array<Physics::RaycastHit, 32> pool;
};

struct CastCase {
    const char* name;
    std::vector<Collider1> colliders;
    std::uint32_t selfUid;
    std::vector<std::string> visited;
    InteractionResultMeta result;
};

class SphereCastVisitTest : public VisiterUtilsTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(SphereCastVisitTest, VisitsNearestFirstEachEntityOnceUntilABlockingAnswer) {
    const CastCase& c = GetParam();
    // Placed in the order listed, which in some cases is not the order of distance, so the
    // visiting order must come from the cast.
    for (const auto& collider : c.colliders) Place(collider);
    EXPECT_EQ(Cast(c.selfUid, pool), c.result);
    EXPECT_EQ(ProbeInteraction::Log(), c.visited);
}

const InteractionResultMeta P = Static::InteractedPassed;
const InteractionResultMeta IB = Static::InteractedBlocked;
const InteractionResultMeta B = Static::Blocked;

// Passing answers let the cast go on and end in Default. In the last case a block without
// interaction neither stops the cast nor marks entity 5 as visited, so its boxes at 2 and 4 are
// both visited before entity 6 ends the cast. Uid 0 is visited even though the caller's uid is 0
// too, so zero never counts as the caller's own body.
INSTANTIATE_TEST_SUITE_P(
    Casts, SphereCastVisitTest,
    ::testing::Values(
        CastCase{
            "ThreeCollidersOfOneBodyVisitItOnce", {{6, 7, P}, {2, 7, P}, {4, 7, P}}, 0, {"e7 owned"}, Static::Default},
        CastCase{"TheCallersOwnBodyIsSkipped", {{2, 7, P}, {4, 7, P}}, 7, {}, Static::Default},
        CastCase{"UidZeroIsVisitedEveryTime",
                 {{2, 0, P}, {4, 0, P}, {6, 0, P}},
                 0,
                 {"free", "free", "free"},
                 Static::Default},
        CastCase{"TheNearestBlockingAnswerEndsTheCast", {{4, 6, IB}, {2, 5, IB}}, 0, {"e5 owned"}, IB},
        CastCase{"ABlockWithoutInteractionGoesOn",
                 {{2, 5, B}, {4, 5, B}, {6, 6, IB}},
                 0,
                 {"e5 owned", "e5 owned", "e6 owned"},
                 IB}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(VisiterUtilsTest, ASmallPoolConsidersOnlyTheNearestHits) {
    // Boxes stand at 2, 4 and 6, so a pool of two leaves out the one at 6.
    for (std::uint32_t uid = 1; uid <= 3; ++uid) Place({2.0f * static_cast<float>(uid), uid, P});
    std::array<Physics::RaycastHit, 2> small;
    Cast(0, small);
    EXPECT_EQ(ProbeInteraction::Log(), (std::vector<std::string>{"e1 owned", "e2 owned"}));
}

TEST_F(VisiterUtilsTest, ARayVisitPassesTheHitAndDropsAnAnswerThatOnlyBlocks) {
    GameObject* box = Place({3, 4, B});
    Physics::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 20));
    RecordingVisiter visiter;
    // The probe is still called and records its data; only its answer is replaced by Default.
    EXPECT_EQ(VisiterUtils::RayVisit(hit, visiter), Static::Default);
    auto* probe = static_cast<ProbeInteraction*>(entities[0]->Interactions[0].MonoInteraction.Get());
    EXPECT_NEAR(Math::Distance(probe->LastMeta.Point, Vector3(2.5f, 0, 0)), 0, 1e-4);
    EXPECT_NEAR(probe->LastMeta.Distance, 2.5f, 1e-4);
    EXPECT_NEAR(Math::Distance(probe->LastMeta.Normal, Vector3(-1, 0, 0)), 0, 1e-4);

    probe->Answer = P;
    EXPECT_EQ(VisiterUtils::RayVisit(hit, visiter), P);
    // Removes the provider alone, so the collider stored in hit still exists for the next visit.
    SceneManager::DestroyImmediate(box->GetComponent<MonoInteractProvider>());
    EXPECT_EQ(VisiterUtils::RayVisit(hit, visiter), Static::Default) << "a collider without a provider";
}

TEST_F(VisiterUtilsTest, HitsSortByDistanceThenByColliderId) {
    auto* a = Place({2, 1, P})->GetComponent<Physics::BoxCollider>();
    auto* b = Place({4, 2, P})->GetComponent<Physics::BoxCollider>();
    // Picks by id and does not assume that ids rise in the order of creation.
    Physics::BoxCollider* first = a->Id().Index < b->Id().Index ? a : b;
    Physics::BoxCollider* second = first == a ? b : a;
    std::vector<Physics::RaycastHit> hits(3);
    // The tied hits start with the larger id first, so they must swap. The nearest hit also has
    // the larger id, which shows that distance outranks the id.
    hits[0].Distance = 2, hits[0].Collider = second;
    hits[1].Distance = 2, hits[1].Collider = first;
    hits[2].Distance = 1, hits[2].Collider = second;
    std::sort(hits.begin(), hits.end(), VisiterUtils::Sort());
    EXPECT_EQ(hits[0].Distance, 1);
    EXPECT_EQ(hits[1].Collider, first);
    EXPECT_EQ(hits[2].Collider, second);
}

} // namespace
