// The jet head in the running game: when its boss fight starts it lifts off in the boss room and flies
// its fixed entry path out through the doorway into the arena, held up by its flying agent.
#include "game/HeadlessGameFixture.h"

#include "Scripts/Core/Entity/Ai/Movement/FlyingAiMovementController.h"
#include "Scripts/Core/Entity/Head/AiJetHeadAdapter.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Factory/AiHeadFactory.h"

#include "engine/bt/Blackboard.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Core::Entity::Head::AiJetHeadAdapter;

class JetHeadFlightTest : public HeadlessGameFixture {};

TEST_F(JetHeadFlightTest, AtTheStartOfItsFightTheJetLiftsOffAndFliesOutOfTheBossRoomIntoTheArena) {
    EnterSandbox();
    const Vector3 start(-1.49f, 1, 78);
    auto* adapter = dynamic_cast<AiJetHeadAdapter*>(
        Sandbox()->Resolve<Core::Factory::IAiHeadFactory>()->Create("jet_head", start, Math::Euler(0, 180, 0)));
    ASSERT_NE(adapter, nullptr);
    auto* flying = dynamic_cast<Core::Entity::Ai::Movement::FlyingAiMovementController*>(adapter->MovementController());
    ASSERT_NE(flying, nullptr);
    // Waiting as a boss does, then told its fight started, as the boss loop does.
    ASSERT_TRUE(adapter->AiBlackboard()->SetValue("InBossRoom", true));
    RunFrames(5);
    adapter->CurrentContext()->OnStartFight();
    adapter->AiBlackboard()->SetValue("InBossRoom", false);

    float highest = 0;
    float southmost = start.z;
    for (int i = 0; i < 15 * 60 && southmost > 67; ++i) {
        RunFrames(1);
        const Vector3 at = adapter->GetTransform().Position();
        highest = std::max(highest, at.y);
        southmost = std::min(southmost, at.z);
    }
    EXPECT_GT(highest, 3) << "it leaves the ground";
    EXPECT_LT(southmost, 67) << "it passes the doorway at z 70 into the arena";
    EXPECT_NEAR(adapter->GetTransform().Position().x, -1.49f, 1) << "along the path's line";
}

} // namespace
