/*
 * Builds animation clips, states, transitions and one-layer controllers in memory, so the animator
 * tests need no content files. The Make helpers nest: clips go into states, and states and
 * transitions go into a controller, which the test fixture hands to an animator on a new object.
 * States record their callbacks by default in one static log, which the fixture empties before
 * each test.
 */
#pragma once
// Clips, controllers and a recording state behaviour built in code for the animator tests.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace AnimFixtures {

using namespace Engine;
using namespace Engine::Anim;

/// Writes "tag:enter@t", "tag:update@t" and "tag:exit@t" into one shared log.
class Recorder : public StateMachineBehaviour {
public:
    std::string Tag;
    static void Reflect(TypeBuilder<Recorder>& b) { b.Field("tag", &Recorder::Tag); }
    // A function-local static shared by all recorders, so entries from several states and
    // animators land in one sequence, in call order.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Write("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Write("update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Write("exit", info); }

private:
    void Write(const char* what, const AnimatorStateInfo& info) {
        char time[32];
        // "%g" drops trailing zeros, so tests can compare whole strings: 0 gives "0" and 0.125
        // gives "0.125".
        std::snprintf(time, sizeof time, "%g", info.NormalizedTime);
        Log().push_back(Tag + ":" + what + "@" + time);
    }
};

inline void RegisterFixtureTypes() {
    RegisterTypes();
    // Recorder is registered once per process, though each test's SetUp comes through here.
    static bool done = false;
    if (done) return;
    done = true;
    StateBehaviourRegistry::Register<Recorder>("Recorder");
}

inline std::shared_ptr<AnimationClip> MakeClip(float length, bool loop, std::vector<ClipEvent> events = {},
                                               std::vector<BoneCurve> bones = {}, const std::string& name = "clip") {
    auto c = std::make_shared<AnimationClip>();
    c->SetName(name);
    c->Length = length;
    c->Loop = loop;
    c->Events = std::move(events);
    c->Bones = std::move(bones);
    // Called by hand because a clip built in code doesn't pass through the content loader; it
    // comes last, once all fields are filled.
    c->OnLoaded();
    return c;
}

/// A clip turning one bone about Y from 0 to `degrees` over its length.
inline std::shared_ptr<AnimationClip> TurnClip(const std::string& bone, float degrees, float length = 1,
                                               bool loop = false) {
    BoneCurve curve;
    curve.Bone = bone;
    // Two keys, so the yaw grows evenly: with 80 degrees over 1 s, a sample at 0.25 s gives 20.
    curve.Rotation = {RotationKey{0, Vector3(0), {}, {}}, RotationKey{length, Vector3(0, degrees, 0), {}, {}}};
    // The name matters to tests that look a clip up by it: bone "Head" gives "TurnHead".
    return MakeClip(length, loop, {}, {curve}, "Turn" + bone);
}

// With `record`, the state logs under its own name. Pass false where only poses or times are
// checked.
inline AnimatorState MakeState(const std::string& name, std::shared_ptr<AnimationClip> clip, bool record = true) {
    AnimatorState s;
    s.Name = name;
    s.Clip = std::move(clip);
    if (record) {
        // A prototype only: each animator works on its own copy, so changing this object's tag
        // later is no way to reach a running one.
        auto proto = std::make_shared<Recorder>();
        proto->Tag = name;
        s.Behaviours.push_back(BehaviourSpec{"Recorder", proto});
    }
    return s;
}

// Fields not set here keep their defaults; tests that need an exit time, a fade or an offset set
// them on the returned value.
inline StateTransition MakeTransition(const std::string& from, const std::string& to,
                                      std::vector<TransitionCondition> conditions = {}) {
    StateTransition t;
    t.From = from;
    t.To = to;
    t.Conditions = std::move(conditions);
    return t;
}

// The first state in `states` is the one the animator starts in, as no default state is named
// here.
inline std::shared_ptr<AnimatorController> MakeController(std::vector<AnimatorParameter> parameters,
                                                          std::vector<AnimatorState> states,
                                                          std::vector<StateTransition> transitions) {
    auto c = std::make_shared<AnimatorController>();
    c->SetName("test");
    c->Parameters = std::move(parameters);
    AnimatorLayer layer;
    layer.States = std::move(states);
    layer.Transitions = std::move(transitions);
    c->Layers.push_back(std::move(layer));
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterFixtureTypes();
        // The log is static and outlives a test, so entries of the previous one would otherwise
        // show up in this one.
        Recorder::Log().clear();
    }

    /// An object with an animator playing `controller`, and a child bone per name.
    Animator* MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller, std::vector<std::string> bones = {}) {
        GameObject* root = GameObject::Create("Body");
        // Bones become direct children of the animated object and are found by name. Passing false
        // keeps their local pose instead of the world pose.
        for (const auto& b : bones) GameObject::Create(b)->GetTransform().SetParent(root->transform(), false);
        auto* a = root->AddComponent<Animator>();
        a->Controller = std::move(controller);
        return a;
    }
};

} // namespace AnimFixtures
