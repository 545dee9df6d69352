// The AI target of a living entity: what it reports while the entity lives, once it is dead, removed
// or gone, and how it leads a body that the player drives.
#include "../Characters/BodyFixture.h"

#include "Scripts/Core/Entity/Ai/EntityTarget.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "support/EngineTest.h"

namespace {

using namespace BodyFixture;
using Core::Entity::Ai::EntityTarget;
using Core::Entity::Ai::Faction;

/// The player's controller moving at a set velocity, as the player's movement will report it.
class MovingPlayer : public Core::Entity::Characters::Adapters::PlayerCharacterAdapter {
public:
    // Replaces the reported velocity with a plain field, so a test can set an exact lead without
    // moving anything.
    Vector3 GetVel() const override { return Velocity; }
    Vector3 Velocity{0};
};

class EntityTargetTest : public BodyTest {};

TEST_F(EntityTargetTest, ABodysTargetFollowsItWhileAliveAndGoesInactiveForGood) {
    // The position is away from the origin on purpose: an inactive target answers MovePoint with
    // zero, which a body at the origin could not be told apart from.
    CharacterContext* body = MakeBody(3, {2, 0, 1});
    body->Faction = Faction::Shooter;
    EntityTarget target(body);
    EXPECT_TRUE(target.IsActive());
    EXPECT_EQ(target.Uid(), 3u);
    EXPECT_EQ(target.Faction(), Faction::Shooter);
    EXPECT_EQ(target.Entity(), body);
    EXPECT_LT(Math::Distance(target.MovePoint(), body->MainTransform()->Position()), 1e-5f);
    EXPECT_LT(Math::Distance(target.LookAtPoint(), body->LookAtTransform()->Position()), 1e-5f);
    EXPECT_EQ(target.PredictedLookAtPoint(), target.LookAtPoint()) << "an AI-driven or free body is not led";

    // Death alone separates the two points: MovePoint falls to zero, while LookAtPoint goes on
    // following the body's transform.
    body->Health().ForceDeath();
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(target.MovePoint(), Vector3(0)) << "no walking to an inactive target";
    EXPECT_LT(Math::Distance(target.LookAtPoint(), body->LookAtTransform()->Position()), 1e-5f)
        << "the aim point is given without the activity check";
}

TEST_F(EntityTargetTest, ARemovedOrDestroyedEntityIsNoTarget) {
    CharacterContext* removed = MakeBody(1);
    EntityTarget flagged(removed);
    // OnDestroy is called directly with the entity still alive, so this case rests on the target's
    // own flag and the next one on the object really being gone.
    flagged.OnDestroy();
    EXPECT_FALSE(flagged.IsActive()) << "flagged while its body still lives";

    CharacterContext* gone = MakeBody(2);
    EntityTarget orphan(gone);
    // Frees the object at once, so `gone` dangles from here on. The target has to notice the loss
    // by itself and answer with null, 0 and zero.
    SceneManager::DestroyImmediate(&gone->GetGameObject());
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(orphan.Entity(), nullptr);
    EXPECT_EQ(orphan.Uid(), 0u);
    EXPECT_EQ(orphan.MovePoint(), Vector3(0));
}

TEST_F(EntityTargetTest, AGoneEntitysTargetAnswersItsLastAimPointWithoutReadingItsTransform) {
    CharacterContext* body = MakeBody(1, {4, 0, -2});
    EntityTarget target(body);
    // Read before OnDestroy, as the value the target must keep. The body is then moved far away,
    // so an answer taken from the live transform would miss by tens of metres.
    const Vector3 last = target.LookAtPoint();
    target.OnDestroy();
    body->GetTransform().SetPosition({50, 0, 50});
    EXPECT_LT(Math::Distance(target.LookAtPoint(), last), 1e-5f) << "a removed entity is aimed at where it was";
    SceneManager::DestroyImmediate(&body->GetGameObject());
    EXPECT_LT(Math::Distance(target.LookAtPoint(), last), 1e-5f) << "and still once its object is freed";
    EXPECT_LT(Math::Distance(target.PredictedLookAtPoint(), last), 1e-5f);
    EXPECT_EQ(target.MovePoint(), Vector3(0));
}

TEST_F(EntityTargetTest, ThePlayersBodyIsLedByOneSecondOfItsControllersVelocity) {
    CharacterContext* body = MakeBody(1);
    auto* player = GameObject::Create("Player")->AddComponent<MovingPlayer>();
    // The player is initialised before it takes over the body. Once it drives the body, the target
    // has a controller velocity to lead by, unlike the free body in the first test.
    player->Init();
    player->SetEntityContext(body);
    player->Velocity = {3, 0, -1};
    EntityTarget target(body);
    // One second at velocity (3, 0, -1) shifts the aim point by exactly (3, 0, -1).
    EXPECT_LT(Math::Distance(target.PredictedLookAtPoint(), target.LookAtPoint() + Vector3(3, 0, -1)), 1e-5f);
}

TEST_F(EntityTargetTest, SizesComeFromTheBodysDataOrAreFixedForAHead) {
    CharacterContext* body = MakeBody(1);
    EntityTarget ofBody(body);
    EXPECT_FLOAT_EQ(ofBody.AgentRadius(), data->AgentRadius);
    EXPECT_FLOAT_EQ(ofBody.AgentHeight(), data->ColliderHeight);

    // A head has no character data to take sizes from, so its radius and height are both the
    // constant 5.
    auto* head = GameObject::Create("Head")->AddComponent<Core::Entity::Head::HeadContext>();
    head->Faction = Faction::Heads;
    EntityTarget ofHead(head);
    EXPECT_FLOAT_EQ(ofHead.AgentRadius(), 5);
    EXPECT_FLOAT_EQ(ofHead.AgentHeight(), 5);
    EXPECT_EQ(ofHead.Faction(), Faction::Heads);
    EXPECT_TRUE(ofHead.IsActive());

    // Dropped last, since the checks above need the data. The constructor must throw at once
    // rather than leave a target without sizes.
    body->CharacterData.reset();
    EXPECT_THROW(EntityTarget{body}, ArgumentException) << "a body without data is a content error";
}

using FactionTest = EngineTest;

TEST_F(FactionTest, FiltersMatchOnAnySharedFlag) {
    using Core::Entity::Ai::Matches;
    struct Case {
        Faction Entity, Filter;
        bool Match;
    };
    // A match needs at least one common flag. None has no flags and so fails even against All,
    // while Heads passes against Shooter | Heads through the one bit they share.
    for (const Case& c : {Case{Faction::Shooter, Faction::All, true}, Case{Faction::Heads, Faction::All, true},
                          Case{Faction::Shooter, Faction::Heads, false}, Case{Faction::None, Faction::All, false},
                          Case{Faction::Heads, Faction::Shooter | Faction::Heads, true}})
        EXPECT_EQ(Matches(c.Entity, c.Filter), c.Match)
            << static_cast<int>(c.Entity) << " against " << static_cast<int>(c.Filter);
}

} // namespace
