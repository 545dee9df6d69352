// A hungry head in the running game hunts the player: once its senses hand its selector the player's
// body and its tongue is among its AI items, its tree picks the body as "AiTarget" and walks the head
// to it on the level's navigation mesh. The senses are a later piece of work; the test hands the
// selector the candidate and the tongue to the item list as they will.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/Ai/AiItem/AbstractAiItem.h"
#include "Scripts/Core/Entity/Ai/AiItem/Data/TongueAiItemData.h"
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

    // The inventory sensor's preloaded tongue, with a short reach so the head has to come close.
    auto tongueData = std::make_shared<Core::Entity::Ai::AiItem::Data::TongueAiItemData>();
    tongueData->SetAttackRange(1.5f);
    std::shared_ptr<Core::Entity::Ai::AiItem::AbstractAiItem> tongue = tongueData->CreateAiItem(head);
    ASSERT_NE(tongue, nullptr);
    tongue->Inject(*Sandbox());
    auto items = std::make_shared<std::vector<std::shared_ptr<Core::Entity::Ai::AiItem::IAiItem>>>();
    items->push_back(tongue);
    ASSERT_TRUE(blackboard->SetValue<Core::Entity::Ai::AiItem::AiItemList>("AiItems", items));
    // The collider sensor's find: the player's body as a candidate.
    std::shared_ptr<IAiTarget> player;
    ASSERT_TRUE(Body()->TryGetAiTarget(player));
    adapter->TargetSelector()->AddTarget(player);

    const float before = FlatDistance(head->GetTransform().Position(), body->Position());
    bool targeted = false;
    float nearest = before;
    for (int i = 0; i < 6 * 60; ++i) {
        RunFrames(1);
        targeted = targeted || blackboard->GetValue<std::shared_ptr<IAiTarget>>("AiTarget") == player;
        nearest = std::min(nearest, FlatDistance(head->GetTransform().Position(), body->Position()));
    }
    EXPECT_TRUE(targeted) << "the selector makes the player's body the head's target";
    EXPECT_LT(nearest, before - 4) << "the head walks toward the player";
    EXPECT_TRUE(adapter->TreeRunner()->IsRunning());
}

} // namespace
