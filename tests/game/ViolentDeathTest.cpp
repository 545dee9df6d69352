// Violent deaths in the sandbox, headless, with the shipped content: dead "pistolman" bodies made by the
// object factory land from great heights, fly into the level's wall, are blasted sideways and fall on
// one another. After the impact no joint opens more than 10 cm and each closes to under 2 cm within half
// a second, no limb sinks more than 5 cm into the level, and the body comes to rest within 6 s. A living
// body handed a non-finite or absurd velocity on one limb keeps the rest of itself whole.
#include "HeadlessGameFixture.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ragdoll/ActiveRagdoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Engine;
using Core::Entity::Characters::CharacterContext;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* BODY_KEY = "pistolman";
/// Speed of a body that fell 50 m and 200 m: √(2·g·h).
const float FALL_50 = std::sqrt(2 * 9.81f * 50);
const float FALL_200 = std::sqrt(2 * 9.81f * 200);

int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / FRAME)); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// One joint of a body, with its anchors in the frames of the two bodies it joins (from the rest pose).
struct JointGap {
    std::string Name;
    Physics::Rigidbody* A = nullptr;
    Physics::Rigidbody* B = nullptr;
    Vector3 AnchorA{0}, AnchorB{0};

    float Gap() const {
        const Vector3 a = A->Position() + A->Rotation() * AnchorA;
        const Vector3 b = B->Position() + B->Rotation() * AnchorB;
        return glm::distance(a, b);
    }
};

/// A dead body and what the test watches of it.
struct Watched {
    CharacterContext* Body = nullptr;
    std::vector<Physics::Rigidbody*> Limbs;
    std::vector<JointGap> Joints;
    /// Each limb's colliders (those whose nearest rigidbody is the limb).
    std::vector<std::pair<Physics::Rigidbody*, Collider*>> Colliders;
};

/// How far `point` is outside the box (negative inside: minus the depth).
float SignedDistance(const Vector3& point, const Physics::BoxCollider& box) {
    const Transform& t = box.GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (point - t.Position()) - box.Center();
    const Vector3 half = 0.5f * box.Size() * t.LossyScale();
    const Vector3 d = glm::abs(local) - half;
    const float outside = glm::length(glm::max(d, Vector3(0)));
    return outside > 0 ? outside : std::max({d.x, d.y, d.z});
}

/// How deep a limb collider reaches into a static box, metres (0 when apart).
float Depth(const Collider& c, const Physics::BoxCollider& box) {
    const Transform& t = c.GetTransform();
    const Vector3 scale = t.LossyScale();
    auto world = [&](const Vector3& local) { return t.Position() + t.Rotation() * (local * scale); };
    float deepest = 0;
    if (auto* capsule = dynamic_cast<const Physics::CapsuleCollider*>(&c)) {
        Vector3 axis(0);
        axis[capsule->Direction()] = 0.5f * capsule->Height() - capsule->Radius();
        for (int i = 0; i <= 16; ++i) {
            const Vector3 p = world(capsule->Center() + axis * (static_cast<float>(i) / 8.0f - 1.0f));
            deepest = std::max(deepest, capsule->Radius() * scale.x - SignedDistance(p, box));
        }
    } else if (auto* sphere = dynamic_cast<const Physics::SphereCollider*>(&c)) {
        deepest = sphere->Radius() * scale.x - SignedDistance(world(sphere->Center()), box);
    } else if (auto* limbBox = dynamic_cast<const Physics::BoxCollider*>(&c)) {
        const Vector3 half = 0.5f * limbBox->Size();
        for (int i = 0; i < 27; ++i) {
            const Vector3 corner(static_cast<float>(i % 3 - 1), static_cast<float>(i / 3 % 3 - 1),
                                 static_cast<float>(i / 9 - 1));
            deepest = std::max(deepest, -SignedDistance(world(limbBox->Center() + corner * half), box));
        }
    }
    return std::max(deepest, 0.0f);
}

class ViolentDeathTest : public HeadlessGameFixture {
protected:
    void SetUp() override {
        HeadlessGameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(EnterSandbox());
        auto sandbox = Sandbox();
        factory = sandbox->Resolve<Core::Factory::IObjectFactory>();
        repository = sandbox->Resolve<Core::Entity::Repository::IEntityRepository>();
        ClearLevel();
        for (auto* box : SceneManager::FindObjectsOfType<Physics::BoxCollider>())
            if (!box->IsTrigger() && !box->GetGameObject().GetComponentInParent<Physics::Rigidbody>())
                statics.push_back(box);
        ASSERT_FALSE(statics.empty()) << "the level has its floor and walls";
    }

    /// The level's own bodies and props go, so only this test's bodies act.
    void ClearLevel() {
        std::vector<Core::Entity::EntityContext*> level;
        for (auto* e : repository->EntityContexts())
            if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e)) level.push_back(e);
        for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
        RunFrames(1);
    }

    /// A body standing at `at`, its joints' anchors taken from the rest pose it is made in.
    Watched MakeBody(const Vector3& at) {
        Watched w;
        w.Body = dynamic_cast<CharacterContext*>(factory->CreateObject(BODY_KEY, at));
        EXPECT_NE(w.Body, nullptr);
        if (!w.Body || !w.Body->Ragdoll()) return w;
        for (const auto& m : w.Body->Ragdoll()->Muscles) {
            Physics::Rigidbody* limb = m.Body.Get();
            if (!limb) continue;
            w.Limbs.push_back(limb);
            for (auto* c : limb->GetGameObject().GetComponentsInChildren<Collider>())
                if (!c->IsTrigger() && c->GetGameObject().GetComponentInParent<Physics::Rigidbody>() == limb)
                    w.Colliders.push_back({limb, c});
            const Physics::ConfigurableJoint* joint = m.Joint.Get();
            Physics::Rigidbody* parent = joint ? joint->ConnectedBody() : nullptr;
            if (!parent) continue;
            JointGap g{m.Name, limb, parent, joint->Anchor() * limb->GetTransform().LossyScale(), Vector3(0)};
            const Vector3 anchor = limb->Position() + limb->Rotation() * g.AnchorA;
            g.AnchorB = glm::inverse(parent->Rotation()) * (anchor - parent->Position());
            w.Joints.push_back(g);
        }
        return w;
    }

    /// Kills the body the game's way and sets every limb moving at `velocity`.
    static void KillAndLaunch(Watched& w, const Vector3& velocity) {
        w.Body->Health().ForceDeath();
        for (auto* limb : w.Limbs) limb->SetVelocity(velocity);
    }

    float WidestJoint(const Watched& w) const {
        float widest = 0;
        for (const auto& j : w.Joints) widest = std::max(widest, j.Gap());
        return widest;
    }
    float DeepestLimb(const Watched& w) const {
        float deepest = 0;
        for (const auto& [limb, c] : w.Colliders)
            for (const auto* box : statics) deepest = std::max(deepest, Depth(*c, *box));
        return deepest;
    }
    static float FastestLimb(const Watched& w) {
        float fastest = 0;
        for (auto* limb : w.Limbs) fastest = std::max(fastest, glm::length(limb->Velocity()));
        return fastest;
    }

    std::shared_ptr<Core::Factory::IObjectFactory> factory;
    std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository;
    std::vector<Physics::BoxCollider*> statics;
};

struct Impact {
    const char* Name;
    /// Where the body stands when it is killed, and the velocity every limb is given then.
    Vector3 At;
    Vector3 Velocity;
    /// Another dead body lies below it first.
    bool OntoBody = false;
};

class ViolentDeath : public ViolentDeathTest, public ::testing::WithParamInterface<Impact> {};

TEST_P(ViolentDeath, KeepsJointsClosedLimbsOutOfTheLevelAndComesToRest) {
    const Impact& c = GetParam();
    if (c.OntoBody) {
        Watched below = MakeBody({c.At.x, 0, c.At.z});
        ASSERT_FALSE(below.Limbs.empty());
        KillAndLaunch(below, Vector3(0));
        RunFrames(Frames(3)); // lying on the ground
    }
    Watched w = MakeBody(c.At);
    ASSERT_EQ(w.Limbs.size(), 14u) << "\"" << BODY_KEY << "\" has its fourteen limbs";
    ASSERT_FALSE(w.Joints.empty());
    KillAndLaunch(w, c.Velocity);

    // The impact frame: the first in which a limb lost a third of its launch velocity.
    const float speed = glm::length(c.Velocity);
    int impact = -1;
    float widestAfterImpact = 0, deepest = 0, closedAt = -1, restAt = -1;
    const int total = Frames(0.5f) + Frames(8);
    for (int frame = 0; frame < total; ++frame) {
        RunFrames(1);
        deepest = std::max(deepest, DeepestLimb(w));
        if (impact < 0) {
            for (auto* limb : w.Limbs)
                if (glm::length(limb->Velocity() - c.Velocity) > speed / 3) impact = frame;
            continue;
        }
        const float since = static_cast<float>(frame - impact) * FRAME;
        const float widest = WidestJoint(w);
        widestAfterImpact = std::max(widestAfterImpact, widest);
        if (closedAt < 0 && widest < 0.02f) closedAt = since;
        if (restAt < 0 && FastestLimb(w) < 0.05f) restAt = since;
        if (restAt >= 0 && since > 6.5f) break;
    }
    ASSERT_GE(impact, 0) << "the body hit something";
    EXPECT_LE(widestAfterImpact, 0.10f) << "no joint opens more than 10 cm after the impact frame";
    EXPECT_GE(closedAt, 0) << "the joints close again";
    EXPECT_LE(closedAt, 0.5f) << "every joint is back under 2 cm within half a second of the impact";
    EXPECT_LE(deepest, 0.05f) << "no limb sinks more than 5 cm into the floor or a wall";
    EXPECT_GE(restAt, 0) << "the body comes to rest";
    EXPECT_LE(restAt, 6.0f) << "within 6 s of the impact";
    for (auto* limb : w.Limbs) EXPECT_GT(limb->Position().y, -0.05f) << "every limb stays above the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViolentDeath,
    ::testing::Values(Impact{"DropFrom50m", {0, 0.6f, 0}, {0, -FALL_50, 0}},
                      Impact{"DropFrom200m", {0, 0.6f, 0}, {0, -FALL_200, 0}},
                      // The east wall's inner face is at x = 29.5; 31 m/s at 45° into the wall and floor.
                      Impact{"DropIntoAWallFrom50m", {27.6f, 0.8f, 0}, {FALL_50 * 0.7071f, -FALL_50 * 0.7071f, 0}},
                      Impact{"PushedSidewaysAt30", {26, 0, 0}, {30, 0, 0}},
                      Impact{"PushedSidewaysAt80", {24, 0, 0}, {80, 0, 0}},
                      Impact{"DropOntoAnotherBody", {0, 1.2f, 0}, {0, -FALL_50, 0}, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(ViolentDeathTest, NonFiniteVelocityOnOneLimbLeavesTheOtherLimbsFiniteAndJoined) {
    Watched w = MakeBody({0, 0, 0});
    ASSERT_EQ(w.Limbs.size(), 14u);
    RunFrames(Frames(1));
    Physics::Rigidbody* hand = w.Limbs.back();
    LogCapture log;
    hand->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    // Finite on the way in, infinite inside the step: the step's guard puts it back.
    hand->AddForce({3e38f, 3e38f, 0}, Physics::ForceMode::VelocityChange);
    hand->AddForce({3e38f, 3e38f, 0}, Physics::ForceMode::VelocityChange);
    RunFrames(Frames(1));
    EXPECT_TRUE(log.Contains("refused a non-finite velocity", LogLevel::Error));
    for (auto* limb : w.Limbs) {
        EXPECT_TRUE(Finite(limb->Position())) << limb->GetGameObject().Name();
        EXPECT_TRUE(Finite(limb->Velocity())) << limb->GetGameObject().Name();
    }
    EXPECT_LE(WidestJoint(w), 0.02f) << "the body is still whole";
}

TEST_F(ViolentDeathTest, AbsurdSpeedOnTheHipsFlingsNoOtherLimbPastTheCap) {
    Watched w = MakeBody({0, 0, 0});
    ASSERT_EQ(w.Limbs.size(), 14u);
    RunFrames(Frames(1));
    Physics::Rigidbody* hips = w.Body->Ragdoll()->Muscles[0].Body.Get();
    hips->SetVelocity({1e7f, 0, 0});
    float fastest = 0;
    for (int i = 0; i < Frames(2); ++i) {
        RunFrames(1);
        for (auto* limb : w.Limbs)
            if (limb != hips) fastest = std::max(fastest, glm::length(limb->Velocity()));
    }
    EXPECT_LE(fastest, Physics::PhysicsWorld::MAX_SPEED);
    for (auto* limb : w.Limbs) EXPECT_TRUE(Finite(limb->Position()));
}

} // namespace
