// The aim state of a controller across body changes: the arm rig is taken from each bound body,
// IsAiming follows only the current body's rig, and a controller without a body ignores requests.
#include "Scripts/Core/AnimationRigging/MonoRigProvider.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/GameTypes.h"
#include "game/Scripts/Db/FieldJson.h"

#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;
using Core::AnimationRigging::MonoRigProvider;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::Characters::Adapters::AimController;
using Core::Entity::Characters::Adapters::AimState;
using Core::Entity::Characters::Adapters::AimStatus;

/// A controller that only binds and announces, so the aim state alone decides the rig.
class BindingController : public Core::Entity::Characters::Adapters::BaseCharacterAdapter {
public:
    // The set-up announcement goes out only when binding succeeded, so listeners are not told of a
    // body that was refused.
    void SetEntityContext(CharacterContext* body) override {
        if (TryBindContext(body)) OnContextSetup();
    }
};

// At 0.02 s a frame, a full raise or lowering takes 0.2 / 0.02 = 10 frames. The tests wait
// RIG_TIME + FRAME, which is 11 frames, to be past the end of the blend.
constexpr float RIG_TIME = 0.2f;
constexpr float FRAME = 0.02f;

class AimControllerTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Tween::Tweens::Init();
        GameObject* object = GameObject::Create("Controller");
        aim = object->AddComponent<AimController>();
        controller = object->AddComponent<BindingController>();
        // The aim component is linked before Init, so it is already in place when the controller
        // is initialised and when the first body is bound.
        controller->AimController = aim;
        controller->Init();
    }

    /// A body whose rigs hold an "aim" rig that turns on and off over RIG_TIME.
    CharacterContext* MakeBody(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        // Passing false leaves Awake to be called by hand below, after the rig data has been
        // filled in.
        auto* rigs = static_cast<MonoRigProvider*>(object->Attach(std::make_unique<MonoRigProvider>(), false));
        // The rig list is filled from JSON through its field name, so the key must match the
        // serialized name exactly.
        reader.Apply(
            *rigs,
            {{"_rigSetupData",
              Json::array({{{"Key", "aim"}, {"Data", {{"EnableTime", RIG_TIME}, {"DisableTime", RIG_TIME}}}}})}});
        rigs->Awake();
        auto* body = object->AddComponent<CharacterContext>();
        body->SetRigProvider(rigs);
        return body;
    }
    // The lookup uses at, which throws when a body has no "aim" rig instead of adding an empty
    // entry.
    static Core::AnimationRigging::RigElementController& AimRigOf(CharacterContext* body) {
        return *body->RigProvider()->Rigs().at("aim");
    }
    static void Wait(float seconds) {
        // The frame count is rounded because the float quotient can fall just under a whole
        // number: 0.22 / 0.02 might give 10.99, and truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / FRAME)); i < n; ++i) FrameLoop::RunFrame(FRAME);
    }
    bool IsAiming() const { return aim->IsAiming()->Value(); }

    FieldJson::Reader reader;
    AimController* aim = nullptr;
    BindingController* controller = nullptr;
};

TEST_F(AimControllerTest, WithoutABodyARequestIsIgnored) {
    std::vector<AimState> seen;
    auto subscription = aim->TargetAim()->Subscribe([&seen](const AimStatus& s) { seen.push_back(s.State); });
    aim->SetAimState(AimState::Aim);
    EXPECT_EQ(aim->CurrState(), AimState::Default);
    EXPECT_EQ(seen, std::vector<AimState>{AimState::Default}) << "a subscriber gets the current value, then nothing";
    EXPECT_FALSE(IsAiming());
}

TEST_F(AimControllerTest, AimingFollowsTheRigReachingFullAndZeroWeight) {
    CharacterContext* body = MakeBody("Body");
    controller->SetEntityContext(body);
    // Each pass ends with the rig lowered, so Sniper starts from the same point as Aim.
    for (AimState state : {AimState::Aim, AimState::Sniper}) {
        aim->SetAimState(state);
        EXPECT_EQ(aim->CurrState(), state);
        EXPECT_EQ(aim->TargetAim()->Value().State, state);
        EXPECT_FALSE(IsAiming()) << "not before the rig is fully raised";
        Wait(RIG_TIME + FRAME);
        EXPECT_TRUE(IsAiming());
        aim->SetAimState(AimState::Default);
        // Five of the ten lowering frames have run here, so the weight is about half. The second
        // wait adds six more and brings the rig to zero.
        Wait(RIG_TIME / 2);
        EXPECT_TRUE(IsAiming()) << "still aiming while the rig is lowered";
        Wait(RIG_TIME / 2 + FRAME);
        EXPECT_FALSE(IsAiming());
    }
}

TEST_F(AimControllerTest, ABodyThatGoesTakesItsRigAlongAndTheNextBodysRigIsUsed) {
    CharacterContext* first = MakeBody("First");
    controller->SetEntityContext(first);
    aim->SetAimState(AimState::Aim);
    Wait(RIG_TIME + FRAME);
    ASSERT_TRUE(IsAiming());

    // The controller is told that the body goes, but the First object itself stays alive, so the
    // test can still drive its rig afterwards.
    controller->OnContextDestroy();
    EXPECT_EQ(aim->AimRig(), nullptr) << "no stale rig of a body that is gone";
    aim->SetAimState(AimState::Default);
    EXPECT_EQ(aim->CurrState(), AimState::Aim) << "no body, no change";
    // Lowering this rig to zero would end aiming if the controller still listened to it. IsAiming
    // keeps its last value because nothing else reports.
    AimRigOf(first).DisableRig();
    Wait(RIG_TIME + FRAME);
    EXPECT_TRUE(IsAiming()) << "the old body's rig no longer reports";

    CharacterContext* second = MakeBody("Second");
    controller->SetEntityContext(second);
    EXPECT_EQ(aim->AimRig(), &AimRigOf(second));
    EXPECT_EQ(aim->CurrState(), AimState::Aim) << "the aim state survives the body change";
    // The old rig runs a full cycle up and down while another body is bound. Its return to zero is
    // the event that a leftover subscription would turn into a false IsAiming.
    AimRigOf(first).EnableRig();
    Wait(RIG_TIME + FRAME);
    AimRigOf(first).DisableRig();
    Wait(RIG_TIME + FRAME);
    EXPECT_TRUE(IsAiming()) << "still nothing from the old body's rig";
    aim->SetAimState(AimState::Default);
    Wait(RIG_TIME + FRAME);
    EXPECT_FALSE(IsAiming()) << "the new body's rig reports";
}

} // namespace
