#pragma once
// Animators with tiny controllers built in code, state behaviours read from their content form, and a
// fresh frame loop (manual clock, scheduler, tweens) per test.
#include "Scripts/GameTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/async/Scheduler.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace AnimatorGlue {

using namespace Engine;
using namespace Engine::Anim;

/// Frame step of the tests: exact in binary, so normalised times add up without rounding.
constexpr float DT = 0.0625f;

/// Collects the errors of field readers instead of failing at once.
class ErrorReader final : public ILoadContext {
public:
    void ResolveReference(const std::string& path, const std::type_info&, std::function<bool(Object*)>) override {
        Errors.push_back("unexpected reference " + path);
    }
    GameObject* LoadTemplate(const std::string& path) override {
        Errors.push_back("unexpected template " + path);
        return nullptr;
    }
    std::shared_ptr<Asset> LoadAsset(const std::string& path) override {
        Errors.push_back("unexpected asset " + path);
        return nullptr;
    }
    void Error(const std::string& message) override {
        std::string path;
        for (const auto& field : _fields) path += field + ": ";
        Errors.push_back(path + message);
    }
    void PushField(const std::string& name) override { _fields.push_back(name); }
    void PopField() override { _fields.pop_back(); }
    Object* ComponentOf(GameObject*, const std::type_info&, const std::function<bool(Object*)>&) override {
        return nullptr;
    }

    std::vector<std::string> Errors;

private:
    std::vector<std::string> _fields;
};

/// A state behaviour read from its content form, as a controller asset's state lists it.
inline BehaviourSpec Behaviour(const std::string& json) {
    ErrorReader reader;
    BehaviourSpec parsed;
    FieldTraits<BehaviourSpec>::Read(parsed, Json::parse(json), reader);
    for (const auto& e : reader.Errors) ADD_FAILURE() << e << " in " << json;
    return parsed;
}

inline std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetName(name);
    clip->Length = length;
    clip->Loop = loop;
    clip->OnLoaded();
    return clip;
}

inline AnimatorState State(const std::string& name, std::shared_ptr<AnimationClip> clip,
                           std::vector<BehaviourSpec> behaviours = {}) {
    AnimatorState s;
    s.Name = name;
    s.Clip = std::move(clip);
    s.Behaviours = std::move(behaviours);
    return s;
}

inline std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorState> states,
                                                      std::vector<AnimatorParameter> parameters = {}) {
    auto c = std::make_shared<AnimatorController>();
    c->SetName("test");
    c->Parameters = std::move(parameters);
    AnimatorLayer layer;
    layer.States = std::move(states);
    c->Layers.push_back(std::move(layer));
    return c;
}

class AnimatorGlueTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Tween::Tweens::Init();
    }

    /// An active object named `name` with an animator playing `controller`.
    static Animator* MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller,
                                  const std::string& name = "Hands") {
        GameObject* go = GameObject::Create(name);
        auto* animator = go->AddComponent<Animator>();
        animator->Controller = std::move(controller);
        return animator;
    }
    static void Frames(int count, float dt = DT) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(dt);
    }
};

} // namespace AnimatorGlue
