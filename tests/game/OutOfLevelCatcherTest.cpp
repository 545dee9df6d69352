// The sandbox's catcher under the level with a shipped body: a body killed beyond the level's edge falls
// onto the catcher and comes back whole at the return point, lands on the level's floor and stays in it.
#include "HeadlessGameFixture.h"

#include "Scripts/Common/ReturnTeleportCollision.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"

#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;
using Common::ReturnTeleportCollision;
using Core::Entity::Characters::CharacterContext;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
/// Half the side of the sandbox's floor; its walls stand on the edges.
constexpr float LEVEL_HALF = 30;

int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / FRAME)); }

class OutOfLevelCatcherTest : public HeadlessGameFixture {
protected:
    void SetUp() override {
        HeadlessGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterSandbox());
        auto sandbox = Sandbox();
        factory = sandbox->Resolve<Core::Factory::IObjectFactory>();
        auto repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
        std::vector<Core::Entity::EntityContext*> level;
        for (auto* e : repository->EntityContexts())
            if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e)) level.push_back(e);
        for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
        RunFrames(1);
    }

    /// The bodies of a ragdoll's muscles, the root muscle (the hips) first.
    static std::vector<Physics::Rigidbody*> Bodies(const Ragdoll::ActiveRagdoll& ragdoll) {
        std::vector<Physics::Rigidbody*> out;
        for (const auto& muscle : ragdoll.Muscles)
            if (auto* rb = muscle.Body.Get()) out.push_back(rb);
        return out;
    }
    /// Each body's distance from the first (the hips): at most its standing one while the body holds together.
    static std::vector<float> Shape(const std::vector<Physics::Rigidbody*>& bodies) {
        std::vector<float> out;
        for (auto* rb : bodies) out.push_back(Math::Distance(rb->Position(), bodies.front()->Position()));
        return out;
    }

    std::shared_ptr<Core::Factory::IObjectFactory> factory;
};

TEST_F(OutOfLevelCatcherTest, ADeadBodyBeyondTheEdgeComesBackWholeAndLandsOnTheFloor) {
    auto* body = dynamic_cast<CharacterContext*>(factory->CreateObject("pistolman", {LEVEL_HALF + 15, 0, 5}));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->Ragdoll(), nullptr);
    body->DoMassDamage(Core::HealthSystem::DamageArgs(nullptr, 1e6f, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(body->Health().IsDeath());
    const std::vector<Physics::Rigidbody*> bodies = Bodies(*body->Ragdoll());
    ASSERT_GE(bodies.size(), 10u);

    // Falls past the level, onto the catcher 25 m below, and is brought back in one frame.
    const std::vector<float> standing = Shape(bodies);
    bool fell = false, caught = false;
    for (int i = 0; i < Frames(6) && !caught; ++i) {
        RunFrames(1);
        const float hips = bodies.front()->Position().y;
        fell = fell || hips < -15;
        caught = fell && hips > -5;
    }
    ASSERT_TRUE(caught) << "the body fell onto the catcher and was brought back";
    const std::vector<float> shapeAfter = Shape(bodies);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 p = bodies[i]->Position();
        SCOPED_TRACE(bodies[i]->GetGameObject().Name());
        EXPECT_LT(Math::Distance(p, ReturnTeleportCollision::LIMB_RETURN_POINT), 2.5f) << "at the return point";
        EXPECT_GT(p.y, 0.0f) << "above the floor, not under the level";
        // The landing on the catcher bends the body; it must not leave a limb behind.
        EXPECT_LT(shapeAfter[i], standing[i] + 0.1f) << "in its place on the body";
    }

    // Lands on the floor and stays in the level.
    RunFrames(Frames(4));
    for (auto* rb : bodies) {
        const Vector3 p = rb->Position();
        SCOPED_TRACE(rb->GetGameObject().Name());
        EXPECT_GT(p.y, -0.1f) << "on the floor";
        EXPECT_LT(p.y, 1.5f) << "lying down";
        EXPECT_LT(std::abs(p.x), LEVEL_HALF);
        EXPECT_LT(std::abs(p.z), LEVEL_HALF);
    }
}

} // namespace
