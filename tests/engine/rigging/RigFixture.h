#pragma once
// Shared set-up for the rigging tests: a fresh scene, hooks and manual clock per test, and builders
// for a body with a rig builder, bone chains and targets.
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/rigging/ChainIKConstraint.h"
#include "engine/rigging/MultiAimConstraint.h"
#include "engine/rigging/RigBuilder.h"
#include "engine/rigging/TwoBoneIKConstraint.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RigTests {

using namespace Engine;
using namespace Engine::Rigging;

class RigTest : public EngineTest {
protected:
    void SetUp() override {
        body = GameObject::Create("Body");
        builder = body->AddComponent<RigBuilder>();
    }

    static Transform* Node(const std::string& name, Transform* parent, const Vector3& localPosition) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform().SetParent(parent, false);
        go->GetTransform().SetLocalPosition(localPosition);
        return go->transform();
    }
    /// A rig object under the body with the given weight.
    Rig* MakeRig(const std::string& name, float weight = 1) {
        Rig* rig = Node(name, body->transform(), Vector3(0))->GetGameObject().AddComponent<Rig>();
        rig->SetWeight(weight);
        return rig;
    }
    /// A constraint on an object of its own under `rig`.
    template <class C>
    static C* AddConstraint(Rig* rig, const std::string& name) {
        return Node(name, &rig->GetTransform(), Vector3(0))->GetGameObject().AddComponent<C>();
    }
    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(dt);
    }

    GameObject* body = nullptr;
    RigBuilder* builder = nullptr;
};

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    if (glm::length(actual - expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

} // namespace RigTests
