// The interaction queries in the shipped level, headless: the crosshair ray cast once per frame from
// the camera (its start past the followed body, its miss, its republishing), and the overlap visits
// that reach a body once, or every limb when the answers ask not to be remembered.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Projectile/ProjectileEntity.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <set>

using namespace Engine;
using namespace Core::Entity::InteractionLogic;

namespace {

/// Writes down the damage receivers it meets and answers them with a chosen answer.
struct CountingVisiter final : IInteractorVisiter {
    // The answer is held by value, so a test that sets DontCache on it changes this visitor alone
    // and not the shared InteractedPassed constant.
    InteractionResultMeta Answer = StaticInteractionResultMeta::InteractedPassed;
    int Receivers = 0;
    // Addresses serve as identities only and are never dereferenced. A set drops repeats, so a
    // size equal to Receivers proves that no receiver was visited twice.
    std::set<const void*> Distinct;
    // This and the other non-damage overloads give the default answer without counting, so
    // Receivers measures damage receivers alone even when the sphere touches other kinds of
    // interaction.
    InteractionResultMeta Accept(GlobalCharacterDamageInteraction&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }
    InteractionResultMeta Accept(DragInteraction&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }
    InteractionResultMeta Accept(EnviromentProjectileInteraction&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }
    InteractionResultMeta Accept(EntityDamagable& receiver, InteractionCallMeta&) override {
        ++Receivers;
        Distinct.insert(&receiver);
        return Answer;
    }
    InteractionResultMeta Accept(EntityDestroyInteractable&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }
    InteractionResultMeta Accept(PlayerInputInteraction&, InteractionCallMeta&) override {
        return StaticInteractionResultMeta::Default;
    }
};

class InteractionQueriesTest : public PlayerGameFixture {
protected:
    // Empties the level of its other entities, so that the ray and the overlaps meet only the
    // scenery, the player's body and what a test adds itself. A failed assertion here also keeps
    // the test body from running.
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        rays = Sandbox()->Resolve<Core::Services::IRayCastService>();
        overlaps = Sandbox()->Resolve<Core::Services::IOverlapInteractionService>();
        repository = Sandbox()->Resolve<Core::Entity::Repository::IEntityRepository>();
        // The entities to remove are gathered first and discarded in a second loop, because
        // DiscardEntity is handed the same repository and could change the collection while it is
        // being walked. Projectiles and the player's body are left in place.
        std::vector<Core::Entity::EntityContext*> level;
        for (auto* e : repository->EntityContexts())
            if (!dynamic_cast<Core::Projectile::ProjectileEntity*>(e) && e != Body()) level.push_back(e);
        for (auto* e : level) Core::Factory::DiscardEntity(*e, *repository);
        // Half a second at sixty frames a second, for the removals to take effect and the camera
        // and ray to settle before a test reads them.
        RunFrames(30);
    }
    Transform& Camera() const { return cameraService->CurrentBrain()->GetTransform(); }
    // Climbs from the hit collider through its parents, so a hit on a limb deep in the hierarchy
    // still counts as the body. With no collider the loop never starts and the result is false,
    // which is why the caller first asserts that something was hit.
    bool HitIsThePlayersBody() const {
        const Collider* hit = rays->CurrentHit().Collider;
        for (const Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
            if (&t->GetGameObject() == &Body()->GetGameObject()) return true;
        return false;
    }

    std::shared_ptr<Core::Services::IRayCastService> rays;
    std::shared_ptr<Core::Services::IOverlapInteractionService> overlaps;
    std::shared_ptr<Core::Entity::Repository::IEntityRepository> repository;
};

TEST_F(InteractionQueriesTest, InThirdPersonTheRayStartsPastTheBodysPlaneAndHitsTheGroundBeyondIt) {
    cameraService->TpvCam()->OptiqaPov()->VerticalAxis().Value = 35; // looking down at the ground ahead
    RunFrames(5);
    const Vector3 forward = Camera().Rotation() * Math::Forward;
    // The dot product keeps only the part of the camera-to-target offset that lies along the view.
    // A target 4 ahead and 1 to the side gives 4, and PLANE_OFFSET then moves the start just
    // beyond the body's plane.
    const float expected = glm::dot(Body()->CameraTargetRoot()->Position() - Camera().Position(), forward) +
                           Core::Services::RayCastInteractionService::PLANE_OFFSET;
    EXPECT_NEAR(rays->PlaneDist(), expected, 0.1f);
    EXPECT_NEAR(glm::distance(rays->RayPosition(), Camera().Position() + forward * rays->PlaneDist()), 0, 0.1f);
    ASSERT_NE(rays->CurrentHit().Collider, nullptr) << "the ground ahead";
    EXPECT_FALSE(HitIsThePlayersBody()) << "the player's own body is never the crosshair hit";
    // A normal with y near 1 belongs to a level, upward-facing surface, which tells the ground
    // apart from a wall.
    EXPECT_NEAR(rays->CurrentNormal().y, 1, 1e-3f);
}

TEST_F(InteractionQueriesTest, LookingAtTheSkyPutsThePointAHundredAheadAndReportsAMissEveryFrame) {
    cameraService->TpvCam()->OptiqaPov()->VerticalAxis().Value = -60; // looking up
    RunFrames(3);
    int misses = 0;
    // The subscription starts once the view has settled on the sky, so the four frames that follow
    // must give exactly four misses. A signal sent only when a hit turns into a miss would give
    // none. It is disposed before the captured counter goes out of scope.
    auto subscription = rays->OnHitMiss().Subscribe([&](Rx::Unit) { ++misses; });
    RunFrames(4);
    subscription->Dispose();
    EXPECT_EQ(misses, 4);
    EXPECT_EQ(rays->CurrentHit().Collider, nullptr);
    const Vector3 forward = Camera().Rotation() * Math::Forward;
    // The hundred is measured from the camera itself, not from the ray's start past the body.
    EXPECT_NEAR(glm::distance(rays->CurrentHitPoint(), Camera().Position() + forward * 100.0f), 0, 0.05f);
    EXPECT_EQ(rays->CurrentNormal(), Math::Up);
}

TEST_F(InteractionQueriesTest, WithNoFollowedBodyThePlaneStaysAndASteadyHitIsNotRepublished) {
    cameraService->TpvCam()->OptiqaPov()->VerticalAxis().Value = 35;
    RunFrames(5);
    // The body goes and no other comes: the camera stands still and has no plane to follow.
    Core::Factory::DiscardEntity(*Body(), *repository);
    RunFrames(30);
    ASSERT_EQ(Body(), nullptr);
    // Read only after the body is gone, so the comparison below covers frames in which there was
    // no target to measure the plane from.
    const float plane = rays->PlaneDist();
    int published = 0;
    // Subscribing delivers the current hit at once, which makes the count 1 before a frame has
    // run. Publishing on each of the five frames would bring it to 6.
    auto subscription = rays->CurrentHitObservable().Subscribe([&](const Physics::RaycastHit&) { ++published; });
    RunFrames(5);
    subscription->Dispose();
    EXPECT_EQ(published, 1) << "only the current value handed to the new subscriber";
    EXPECT_FLOAT_EQ(rays->PlaneDist(), plane) << "the last plane distance is kept";
    EXPECT_NE(rays->CurrentHit().Collider, nullptr);
}

TEST_F(InteractionQueriesTest, InFirstPersonTheRayStartsHalfAMetreAheadOfTheCamera) {
    // The switch is made through the concrete class. The reference form of dynamic_cast throws
    // when the service is of another type, so the test fails there instead of going on in third
    // person.
    dynamic_cast<Core::CameraSystem::CameraService&>(*cameraService).SetFirstPerson();
    RunFrames(3);
    // In first person the distance to the body takes no part, so the value is the bare constant
    // and can be compared without the wider tolerance used for third person.
    EXPECT_FLOAT_EQ(rays->PlaneDist(), Core::Services::RayCastInteractionService::PLANE_OFFSET);
}

TEST_F(InteractionQueriesTest, AnOverlapVisitsABodyOnceUnlessItsAnswersAskToBeVisitedAgain) {
    // Created after SetUp has cleared the level, so no other character is left standing around the
    // spot to add receivers to the counts.
    auto* other = Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject("pistolman", {6, 0.1f, 6});
    ASSERT_NE(other, nullptr);
    RunFrames(30);
    // One metre above the object's position, so that a sphere of radius 1.5 takes in many of its
    // limbs at the same time.
    const Vector3 chest = other->GetTransform().Position() + Vector3(0, 1, 0);
    CountingVisiter once;
    // The last argument is the Uid of the entity to leave out. The 0 passed here does not match
    // the pistolman, so it stays in the query.
    overlaps->OverlapSphere(once, chest, 1.5f, 0);
    EXPECT_EQ(once.Receivers, 1) << "a blow through three limbs hits the body once";
    CountingVisiter every;
    // With DontCache set, an answer no longer marks the whole body as done, so the visit goes on
    // to its remaining limbs.
    every.Answer.DontCache = true;
    overlaps->OverlapSphere(every, chest, 1.5f, 0);
    EXPECT_GT(every.Receivers, 6) << "a blast reaches each limb inside it";
    EXPECT_EQ(every.Distinct.size(), static_cast<std::size_t>(every.Receivers));
    CountingVisiter self;
    // The same sphere with the pistolman's own Uid. The first query found it there, so a count of
    // 0 can only come from the exclusion.
    overlaps->OverlapSphere(self, chest, 1.5f, other->Uid());
    EXPECT_EQ(self.Receivers, 0) << "the caller's own entity is skipped";
}

} // namespace
