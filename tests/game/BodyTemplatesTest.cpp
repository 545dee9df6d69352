// The humanoid body templates from content: each loads and instantiates with its muscles, limbs,
// animator and rig wired inside the copy; a standing body keeps its balance under animation, follows
// its clips without being knocked out by them, and falls and gets up again after a hard push.
#include "Plugins/Outline/OutlineHighLight.h"
#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartProxy.h"
#include "Scripts/GameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/MuscleLink.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/rigging/RigBuilder.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::InteractionLogic::CharacterPartDamagable;
using Core::Entity::InteractionLogic::PartType;
using Ragdoll::ActiveRagdoll;
using Ragdoll::BalanceBehaviour;
using Ragdoll::BalanceState;

/// Content from $CONTENT_DIR, a fresh scene and simulation on a manual clock, and a ground slab whose
/// top is at y = 0.
class BodyTemplatesTest : public EngineTest {
protected:
    // Length of one simulated frame in seconds; loops that count frames depend on it, such as 75
    // frames for 1.5 s.
    static constexpr float STEP = 0.02f;

    void SetUp() override {
        // The game's types are registered before any template is loaded, because the body
        // templates carry game components such as CharacterContext.
        Game::RegisterTypes();
        const char* dir = std::getenv("CONTENT_DIR");
        // Without the variable the folder is relative to the working directory, so the test then
        // has to be started from the directory that holds content.
        Content::ContentLoader::SetRoot(dir ? dir : "content");
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(12);
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Physics::BoxCollider>()->SetSize({40, 1, 40});
    }
    void TearDown() override {
        // The handlers capture counters that are locals of the test body and are gone by now, so
        // no event may reach them after this point.
        for (auto& s : _subs) s->Dispose();
    }

    /// A copy of the template standing at the origin; fails the test when the template has errors.
    GameObject* Spawn(const std::string& path) {
        GameObject* source = Content::ContentLoader::LoadTemplate(path);
        for (const auto& e : Content::ContentLoader::LastErrors()) ADD_FAILURE() << e;
        // An early return leaves Body, Ragdoll and Balance as they were, null or from an earlier
        // copy, so a caller has to check the result before it uses them.
        if (!source) return nullptr;
        GameObject* body = SceneManager::Instantiate(*source);
        // The three members follow the latest copy only. A second Spawn redirects Hips,
        // BodyAnimator and WorstPinError to the new body.
        Body = body->GetComponent<CharacterContext>();
        Ragdoll = body->GetComponent<ActiveRagdoll>();
        Balance = body->GetComponent<BalanceBehaviour>();
        return body;
    }
    /// Frames of one physics step each, `seconds` long.
    static void Simulate(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a quotient that comes out just under a whole
        // number in float does not lose a frame: 4.9999 becomes 5. Anything shorter than half a
        // step, such as 0.009 s, runs no frame at all.
        const int steps = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < steps; ++i) FrameLoop::RunFrame(STEP);
    }
    /// The farthest any driven muscle's body is from its target now, metres.
    float WorstPinError() const {
        // This is a reading of one moment, and 0 when there are no muscles. Tests that want the
        // worst over a period have to call it between steps and keep the maximum.
        float worst = 0;
        for (const auto& m : Ragdoll->Muscles)
            worst = std::max(worst, glm::distance(m.Body->Position(), m.Target->Position()));
        return worst;
    }
    // Relies on the root muscle being first in the list, which the wiring test checks through its
    // parent index.
    Physics::Rigidbody* Hips() const { return Ragdoll->Muscles[0].Body.Get(); }
    Anim::Animator* BodyAnimator() const { return Body->CharacterAnimator->Animator.Get(); }
    // The fixture owns the subscription until TearDown, so a test need not hold on to it.
    void Keep(Rx::DisposablePtr s) { _subs.push_back(std::move(s)); }

    CharacterContext* Body = nullptr;
    ActiveRagdoll* Ragdoll = nullptr;
    BalanceBehaviour* Balance = nullptr;

private:
    std::vector<Rx::DisposablePtr> _subs;
};

const char* const BODIES[] = {"templates/characters/Pistolman", "templates/characters/Rifleman",
                              "templates/characters/Brawler"};

TEST_F(BodyTemplatesTest, EveryBodyIsWiredInsideItsCopy) {
    for (const char* path : BODIES) {
        SCOPED_TRACE(path);
        GameObject* root = Spawn(path);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(Body && Ragdoll && Balance);
        Transform* skeleton = Body->CharacterController.Get();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(Ragdoll->TargetRoot.Get(), skeleton);
        EXPECT_EQ(skeleton->Parent(), &root->GetTransform()) << "the skeleton of the copy, not of the template";
        EXPECT_TRUE(Body->RagdollBehaviour && Body->RagdollController && Body->ProceduralLegs &&
                    Body->CharacterOutline && Body->CharacterAnimator && Body->CharacterData && Body->BodyMaterial &&
                    Body->LegMaterial);
        EXPECT_NE(Body->LookAtTransform(), nullptr);
        EXPECT_NE(Body->RigProvider(), nullptr);
        EXPECT_EQ(Body->RigProvider()->Rigs().count("aim"), 1u);

        // Muscles: targets in the copy's skeleton at their bodies' centres; joints to the parent's body.
        ASSERT_GE(Ragdoll->Muscles.size(), 10u);
        std::set<const Physics::Rigidbody*> bodies;
        for (std::size_t i = 0; i < Ragdoll->Muscles.size(); ++i) {
            const Ragdoll::Muscle& m = Ragdoll->Muscles[i];
            SCOPED_TRACE(m.Name);
            ASSERT_TRUE(m.Target && m.Body);
            bodies.insert(m.Body.Get());
            EXPECT_TRUE(m.Target->IsChildOf(skeleton));
            // This holds only because no frame has run since the copy was made; once physics
            // steps, bodies and targets drift apart.
            EXPECT_LT(glm::distance(m.Target->Position(), m.Body->Position()), 1e-4f)
                << "the pin sits at the body's centre";
            // A negative parent marks the root, which has no joint to check. A second root would
            // be reported here and the loop would still go on to the remaining muscles.
            if (m.Parent < 0) {
                EXPECT_EQ(i, 0u) << "only the first muscle is the root";
                continue;
            }
            // The order lets a single pass over the list meet every parent before its children. It
            // also keeps the index used for the connected body below within the list.
            ASSERT_LT(m.Parent, static_cast<int>(i)) << "parents come first";
            ASSERT_TRUE(m.Joint);
            EXPECT_EQ(m.Joint->gameObject(), m.Body->gameObject());
            EXPECT_EQ(m.Joint->ConnectedBody(), Ragdoll->Muscles[static_cast<std::size_t>(m.Parent)].Body.Get());
        }
        // The set drops duplicates, so two muscles sharing one body would make it smaller than the
        // list.
        EXPECT_EQ(bodies.size(), Ragdoll->Muscles.size()) << "one body per muscle";
        auto* legs = root->GetComponent<Ragdoll::ProceduralLegs>();
        ASSERT_NE(legs, nullptr);
        // The legs refer to the feet by index into Muscles, not by pointer. Reordering the muscles
        // in a template without updating these numbers would select other limbs, which the names
        // reveal.
        EXPECT_EQ(Ragdoll->Muscles[static_cast<std::size_t>(legs->LeftFoot)].Name, "LeftFoot");
        EXPECT_EQ(Ragdoll->Muscles[static_cast<std::size_t>(legs->RightFoot)].Name, "RightFoot");
        EXPECT_EQ(legs->StepBody.Get(), Hips());

        // Limbs: every muscle body once, on its own object with its muscle link, head first and legs last.
        ASSERT_EQ(Body->Limbs.size(), Ragdoll->Muscles.size());
        std::set<const Physics::Rigidbody*> limbBodies;
        int lastKind = -1;
        const int kindOrder[] = {0, 1, 3, 2}; // rank of Head, Body, Legs, Arms in the Limbs order
        for (const auto& limb : Body->Limbs) {
            ASSERT_TRUE(limb);
            auto* rb = limb->gameObject()->GetComponent<Physics::Rigidbody>();
            ASSERT_NE(rb, nullptr);
            limbBodies.insert(rb);
            EXPECT_EQ(limb->Body(), Body);
            auto* link = limb->gameObject()->GetComponent<Ragdoll::MuscleLink>();
            ASSERT_NE(link, nullptr);
            ASSERT_GE(link->MuscleIndex(), 0);
            // Follows the link back: the index stored on the limb has to lead to the muscle that
            // drives this very body.
            EXPECT_EQ(Ragdoll->Muscles[static_cast<std::size_t>(link->MuscleIndex())].Body.Get(), rb);
            const int rank = kindOrder[static_cast<int>(limb->PartType)];
            // Ranks may repeat but not go down, and the start value of -1 lets the first limb
            // pass. Head, Body, Arms, Arms, Legs gives 0, 1, 2, 2, 3 and passes; an arm after a
            // leg gives 2 after 3 and fails.
            EXPECT_GE(rank, lastKind) << limb->gameObject()->Name() << " is out of the head, trunk, arms, legs order";
            lastKind = rank;
        }
        // Together with the equal counts asserted above, equal sets mean that no muscle body lacks
        // a limb and none has two.
        EXPECT_EQ(limbBodies, bodies);
        EXPECT_EQ(Body->Limbs.front()->PartType, PartType::Head);
        EXPECT_EQ(Body->Providers.size(), Body->Limbs.size());
        EXPECT_GT(Body->BodyRenders.size(), Ragdoll->Muscles.size());
        for (const auto& r : Body->BodyRenders) EXPECT_TRUE(r);

        // Every bone the controller's clips key exists in the skeleton.
        Anim::Animator* animator = BodyAnimator();
        ASSERT_NE(animator, nullptr);
        const Anim::AnimatorController* controller = animator->Controller->Machine();
        ASSERT_NE(controller, nullptr);
        // Curves refer to bones by name, so a bone renamed in the skeleton but not in the clips is
        // caught here with both names in the message.
        for (const auto& clip : controller->Clips())
            for (const auto& curve : clip->Bones)
                EXPECT_NE(animator->FindBone(curve.Bone), nullptr)
                    << clip->ShortName() << " keys a missing bone " << curve.Bone;
        // The rig builder lists the copy's own rigs, every rig of its subtree, in tree order.
        auto* builder = root->GetComponentInChildren<Rigging::RigBuilder>();
        ASSERT_NE(builder, nullptr);
        // Both sides are lists, so the comparison covers the order as well as the members.
        EXPECT_EQ(builder->Rigs(), builder->gameObject()->GetComponentsInChildren<Rigging::Rig>());
        EXPECT_EQ(builder->Rigs().size(), 3u);
        ASSERT_NE(builder->FindRig("aim"), nullptr);
        EXPECT_TRUE(builder->FindRig("aim")->GetTransform().IsChildOf(&root->GetTransform())) << "not the template's";
        // The copy goes at once, so the next body does not share the origin with it. Body, Ragdoll
        // and Balance point to destroyed objects from here until the next Spawn.
        SceneManager::DestroyImmediate(root);
    }
}

TEST_F(BodyTemplatesTest, StandingPistolmanKeepsItsBalanceForAMinute) {
    ASSERT_NE(Spawn("templates/characters/Pistolman"), nullptr);
    int lost = 0;
    Keep(Balance->OnLoseBalance().Subscribe([&](Rx::Unit) { ++lost; }));
    float worst = 0;
    for (int second = 0; second < 60; ++second) {
        Simulate(1);
        // The error is read once per 50 frames, so a short swing between readings is missed. A
        // real loss of balance is not, since the subscription counts it whenever it happens.
        worst = std::max(worst, WorstPinError());
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet);
    EXPECT_TRUE(BodyAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the animation ran all along";
    EXPECT_LT(glm::distance(Hips()->Position(), Ragdoll->Muscles[0].Target->Position()), 0.05f);
    // Half the knock-out distance is asked for, which leaves a margin: a body that stands but
    // comes near the limit fails too.
    EXPECT_LT(worst, 0.5f * Balance->KnockOutDistance) << "sampled once a second";
}

/// A state the body plays standing: reached through the controller's own transitions when it names
/// bools or a trigger, else cross-faded to as code does.
struct ClipCase {
    const char* State;
    // These are held true for the whole case and set back to false afterwards, which lets the
    // controller return to Idle.
    std::vector<const char*> Bools;
    const char* Trigger = nullptr;
};

TEST_F(BodyTemplatesTest, TheBodyFollowsItsClipsWithoutBeingKnockedOut) {
    const ClipCase cases[] = {
        {"Walk", {"Moving", "isWalking"}},
        {"Run", {"Moving", "isRunning"}},
        {"Sprint", {"Moving", "isSprinting"}},
        {"Punch", {}, "Punch"},
        {"Impact", {}, "Impact"},
        {"SoftLanding", {}},
        {"HardLanding", {}},
        {"MediumStop", {}},
        {"Action", {}},
        {"Kick", {}},
        {"PunchLeft", {}},
        {"Throw", {}},
    };
    // One body plays all the cases in turn, so each starts from what the previous one left. That
    // is why the loop ends with an ASSERT on the balance state: a body already down would make the
    // later results meaningless.
    ASSERT_NE(Spawn("templates/characters/Pistolman"), nullptr);
    Simulate(1);
    Anim::Animator* animator = BodyAnimator();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.State);
        const int state = Anim::StringToHash(c.State);
        ASSERT_TRUE(animator->HasState(0, state));
        for (const char* b : c.Bools) animator->SetBool(b, true);
        if (c.Trigger) animator->SetTrigger(c.Trigger);
        // With no bools and no trigger there is no transition to wait for, so the state is entered
        // directly with a fade of 0.1 s.
        if (c.Bools.empty() && !c.Trigger) animator->CrossFadeInFixedTime(state, 0.1f);
        bool reached = false;
        float worst = 0;
        for (int i = 0; i < 75; ++i) { // 1.5 s: every one-shot clip ends within it
            Simulate(STEP);
            // The flag is kept once set, because a one-shot state can be over before the 75 frames
            // are. The next state counts as well, so a state still being blended in is seen.
            reached = reached || animator->GetCurrentAnimatorStateInfo(0).ShortNameHash == state ||
                      animator->GetNextAnimatorStateInfo(0).ShortNameHash == state;
            // Read after every frame, unlike in the minute-long test, because a fast clip can pull
            // the targets away for only a few frames.
            worst = std::max(worst, WorstPinError());
        }
        EXPECT_TRUE(reached);
        EXPECT_EQ(Balance->State(), BalanceState::Puppet);
        EXPECT_LT(worst, Balance->KnockOutDistance);
        for (const char* b : c.Bools) animator->SetBool(b, false);
        Simulate(1);
        ASSERT_EQ(Balance->State(), BalanceState::Puppet) << "the next case starts standing";
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "back to idle";
    }
}

TEST_F(BodyTemplatesTest, PushedHardThePistolmanFallsAndGetsUp) {
    ASSERT_NE(Spawn("templates/characters/Pistolman"), nullptr);
    int lost = 0, getUps = 0;
    Keep(Balance->OnLoseBalance().Subscribe([&](Rx::Unit) { ++lost; }));
    // Stand-in for the movement machine: it plays the get-up state that matches how the body lies.
    Keep(Balance->OnGetUpProne().Subscribe([&](Rx::Unit) {
        // Both handlers raise the same counter, so the later check for exactly 1 accepts either
        // way of lying but not two get-ups.
        ++getUps;
        BodyAnimator()->Play("GetUpProne");
    }));
    Keep(Balance->OnGetUpSupine().Subscribe([&](Rx::Unit) {
        ++getUps;
        BodyAnimator()->Play("GetUpSupine");
    }));
    Simulate(1);
    const int chest = Ragdoll->FindMuscle("Chest");
    // The check has to come before the cast below, where a negative index would turn into a huge
    // unsigned one.
    ASSERT_GE(chest, 0);
    // An impulse changes the velocity at once by impulse over mass, whatever the step length: 250
    // on a free body of 25 kg would give 10 m/s. Here the joints pass part of it on to the rest of
    // the body.
    Ragdoll->Muscles[static_cast<std::size_t>(chest)].Body->AddForce({0, 0, 250}, Physics::ForceMode::Impulse);

    float lowest = 10;
    // Waits at most 100 × 0.1 = 10 s and stops as soon as getting up begins. The loop ends the
    // same way when time runs out, so the state is asserted afterwards.
    for (int i = 0; i < 100 && Balance->State() != BalanceState::GetUp; ++i) {
        Simulate(0.1f);
        lowest = std::min(lowest, Hips()->Position().y);
    }
    EXPECT_EQ(lost, 1) << "the push knocks it out once";
    EXPECT_LT(lowest, 0.45f) << "it lies on the ground";
    ASSERT_EQ(Balance->State(), BalanceState::GetUp) << "it gets up once it comes to rest";
    EXPECT_EQ(getUps, 1);
    Simulate(Balance->GetUpTime + 1.5f);
    EXPECT_EQ(Balance->State(), BalanceState::Puppet);
    EXPECT_EQ(lost, 1) << "standing again, it keeps its balance";
    EXPECT_NEAR(Hips()->Position().y, Ragdoll->Muscles[0].Target->Position().y, 0.08f);
    // Closeness to the target alone would also pass if the animation itself were still lying down,
    // so the hips must have reached standing height too.
    EXPECT_GT(Hips()->Position().y, 0.85f);
}

} // namespace
