#pragma once
// Shared set-up for the ragdoll tests: a fresh scene, simulation and manual clock per test, a ground box
// and the humanoid ragdoll standing on it.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRagdollBuilder.h"
#include "engine/ragdoll/RagdollTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace RagdollTests {

using namespace Engine;
using namespace Engine::Ragdoll;
using B = HumanoidRagdollBuilder;

class RagdollTest : public EngineTest {
protected:
    void SetUp() override {
        Physics::RegisterTypes();
        Engine::Ragdoll::RegisterTypes();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Physics::BoxCollider>()->SetSize({40, 1, 40});
        Human = B::Build({0, 0, 0});
    }

    /// Runs frames of one physics step each for `seconds` of simulation.
    static void Simulate(float seconds) {
        const int steps = static_cast<int>(seconds / Time::FixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) FrameLoop::RunFrame(Time::FixedDeltaTime());
    }

    Physics::Rigidbody* Body(int muscle) const {
        return Human.Ragdoll->Muscles[static_cast<std::size_t>(muscle)].Body.Get();
    }
    Vector3 Hips() const { return Body(B::PELVIS)->Position(); }
    Vector3 TargetOf(int muscle) const {
        return Human.Ragdoll->Muscles[static_cast<std::size_t>(muscle)].Target->Position();
    }
    float HipsError() const { return glm::distance(Hips(), TargetOf(B::PELVIS)); }

    HumanoidRagdoll Human;
};

} // namespace RagdollTests
