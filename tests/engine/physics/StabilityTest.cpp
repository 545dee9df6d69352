// Headless stability cases: a resting stack and a fast ball against a thin wall.
#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

class StabilityTest : public PhysicsTest {};

TEST_F(StabilityTest, StackOfTenBoxesStaysRestingForTenSeconds) {
    Ground();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 10; ++i)
        boxes.push_back(Box("Box" + std::to_string(i), {0, 0.5f + static_cast<float>(i), 0}, Vector3(1), 1));
    Steps(500);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(boxes[i]->Name());
        const Vector3 p = boxes[i]->GetTransform().Position();
        EXPECT_TRUE(Near(p, {0, 0.5f + static_cast<float>(i), 0}, 0.01f));
        EXPECT_LT(Math::Angle(boxes[i]->GetTransform().Rotation(), Math::Identity()), 1);
        EXPECT_TRUE(BodyOf(boxes[i])->IsSleeping()) << "the stack came to rest";
    }
}

TEST_F(StabilityTest, FastBallDoesNotTunnelThroughAThinWallWithContinuousCollision) {
    PhysicsWorld::SetGravity({0, 0, 0});
    Box("Wall", {5, 1, 0}, {0.1f, 4, 4});
    // Started at x = 0.3, a 1 m step puts the ball at 4.3 and then 5.3: both clear of the wall.
    auto shoot = [](const std::string& name, float z, CollisionDetectionMode mode) {
        GameObject* ball = Ball(name, {0.3f, 1, z}, 0.2f, 1);
        BodyOf(ball)->SetCollisionDetection(mode);
        BodyOf(ball)->SetVelocity({50, 0, 0});
        return ball;
    };
    // One after the other: a fast continuous body substeps the whole world, the discrete ball included.
    GameObject* discrete = shoot("Discrete", -1, CollisionDetectionMode::Discrete);
    Steps(50);
    EXPECT_GT(discrete->GetTransform().Position().x, 5.05f) << "without it the ball passes (the case is real)";
    GameObject* continuous = shoot("Continuous", 1, CollisionDetectionMode::Continuous);
    Steps(50);
    EXPECT_LT(continuous->GetTransform().Position().x, 4.95f);
}

} // namespace
} // namespace PhysicsTests
