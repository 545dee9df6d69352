// A hungry head in the running game hunts the player: once its senses hand its selector the player's
// body and its tongue is among its AI items, its tree picks the body as "AiTarget" and walks the head
// to it on the level's navigation mesh.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/TongueAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/IAiItem.h"
#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/AiTargetSelector.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Head/AiHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Core::Entity::Ai::IAiTarget;
using Core::Entity::Head::AiHeadAdapter;

class HeadHuntTest : public PlayerGameFixture {};

float FlatDistance(const Vector3& a, const Vector3& b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

TEST_F(HeadHuntTest, AHungryHeadThatSensesThePlayerWalksToItsBody) {
    for (int i = 0; i < 60 && !Body(); ++i) RunFrames(1);
    ASSERT_NE(Body(), nullptr);
    Transform* body = Body()->MainTransform();
    const Vector3 start = body->Position() + Vector3(8, 0, 0);
    auto* adapter = dynamic_cast<AiHeadAdapter*>(
        Sandbox()->Resolve<Core::Factory::IAiHeadFactory>()->Create("hungry_head", start, Math::Euler(0, -90, 0)));
    ASSERT_NE(adapter, nullptr);
    Core::Entity::Head::HeadContext* head = adapter->CurrentContext();
    ASSERT_NE(head, nullptr);
    Bt::Blackboard* blackboard = adapter->AiBlackboard();
    ASSERT_NE(blackboard, nullptr);

    // Nothing is handed over: the head's overlap sensor finds the player's body and its inventory
    // sensor has preloaded the tongue.
    auto items = blackboard->GetValue<Core::Entity::Ai::AiItem::AiItemList>("AiItems");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->size(), 1u);
    EXPECT_NE(dynamic_cast<Core::Entity::Ai::AiItem::TongueAiItem*>(items->front().get()), nullptr);
    std::shared_ptr<IAiTarget> player;
    ASSERT_TRUE(Body()->TryGetAiTarget(player));
    EXPECT_EQ(blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget"), nullptr) << "no target before a scan";

    const float before = FlatDistance(head->GetTransform().Position(), body->Position());
    bool targeted = false;
    float nearest = before;
    bool ranWhileAlive = true;
    for (int i = 0; i < 6 * 60; ++i) {
        RunFrames(1);
        // The sandbox's AI characters see the head now and may shoot it down; its tree stops at death.
        if (!head->Health().IsDeath()) ranWhileAlive = ranWhileAlive && adapter->TreeRunner()->IsRunning();
        targeted = targeted || blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget") == player;
        nearest = std::min(nearest, FlatDistance(head->GetTransform().Position(), body->Position()));
    }
    EXPECT_TRUE(targeted) << "the selector makes the player's body the head's target";
    EXPECT_LT(nearest, before - 4) << "the head walks toward the player";
    EXPECT_TRUE(ranWhileAlive);
}

} // namespace
