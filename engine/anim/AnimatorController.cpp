/*
 * Reads state behaviours from content, checks a loaded controller's names, and answers the
 * questions playback asks of the data: which state a hash means, which state starts, and how much
 * each blend child counts. Behaviour reading happens while content loads, and OnLoaded then works
 * on the filled parameter and layer lists. States, parameters and transitions refer to one another
 * by name, so the checks compare strings, while FindState compares name hashes. The checks log and
 * change nothing, so lookups must still cope with names that match no state.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"

#include <algorithm>
#include <set>

// Fills the spec in two steps: Type as soon as the shape of the JSON is accepted, Prototype at the
// very end. An early return therefore leaves Prototype as it was, even where Type already holds
// the unknown name.
void Engine::FieldTraits<Engine::Anim::BehaviourSpec>::Read(Engine::Anim::BehaviourSpec& f, const Json& v,
                                                            ILoadContext& ctx) {
    using namespace Engine::Anim;
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
        ctx.Error("expected {\"type\": behaviour name, \"fields\": {...}}");
        return;
    }
    // Rejecting other keys makes a misspelt "fields" an error instead of a behaviour that quietly
    // keeps its default values.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            ctx.Error("unknown key \"" + it.key() + "\" of a state behaviour");
            return;
        }
    f.Type = v["type"].get<std::string>();
    const StateBehaviourType* type = StateBehaviourRegistry::Find(f.Type);
    if (!type) {
        ctx.Error("unknown state behaviour type \"" + f.Type + "\"");
        return;
    }
    // Fields are written while the pointer is still mutable; the spec stores it as pointer to
    // const, so this is the last place here that can change the prototype.
    std::shared_ptr<StateMachineBehaviour> prototype = type->Create();
    if (v.contains("fields")) {
        if (!v["fields"].is_object()) {
            ctx.Error("\"fields\" of a state behaviour must be an object");
            return;
        }
        ReadFields(type->Fields, type->Self(prototype.get()), v["fields"], ctx, f.Type);
    }
    f.Prototype = std::move(prototype);
}

namespace Engine::Anim {

// The result runs parallel to Children: w[i] belongs to Children[i], whatever order the thresholds
// are in. y matters only to trees that are not Simple1D.
std::vector<float> BlendTree::Weights(float x, float y) const {
    const std::size_t n = Children.size();
    std::vector<float> w(n, 0.0f);
    if (n == 0) return w;
    if (n == 1) {
        w[0] = 1;
        return w;
    }
    if (Type == BlendTreeType::Simple1D) {
        // Sorts indices rather than children, so weights can be written back in listed order. The
        // stable sort keeps children with equal thresholds in that order too.
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](auto a, auto b) { return Children[a].Threshold < Children[b].Threshold; });
        // Outside the threshold range the nearest end child takes the full weight; nothing is
        // extrapolated.
        if (x <= Children[order.front()].Threshold) {
            w[order.front()] = 1;
            return w;
        }
        if (x >= Children[order.back()].Threshold) {
            w[order.back()] = 1;
            return w;
        }
        // Finds the neighbouring pair around x and splits the weight linearly. With thresholds 0,
        // 2 and 6 and x = 3, the pair is 2 and 6, t = 0.25, and the weights are 0, 0.75 and 0.25.
        // The first matching pair wins: with 0, 1, 1, 2 and x = 1, the first child at 1 gets
        // everything.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const float a = Children[order[k]].Threshold, b = Children[order[k + 1]].Threshold;
            if (x >= a && x <= b) {
                const float t = b > a ? (x - a) / (b - a) : 0.0f;
                w[order[k]] = 1 - t;
                w[order[k + 1]] = t;
                return w;
            }
        }
        return w;
    }
    // Gradient bands: each child's weight falls off along the line towards every other child.
    const Vector2 p(x, y);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float wi = 1;
        // The smallest limit set by another child counts, and a minimum cannot rise again, so the
        // loop ends once it reaches 0.
        for (std::size_t j = 0; j < n && wi > 0; ++j) {
            if (i == j) continue;
            const Vector2 ij = Children[j].Position - Children[i].Position;
            const float len2 = glm::dot(ij, ij);
            // Children at the same position have no line between them and would divide by zero.
            // Skipping the pair leaves both with equal claims, which the normalisation shares out.
            if (len2 <= 0) continue;
            wi = std::min(wi, Math::Clamp01(1 - glm::dot(p - Children[i].Position, ij) / len2));
        }
        w[i] = wi;
        total += wi;
    }
    // Bands overlap, so the raw weights need scaling. With children at (0,0), (1,0) and (0,1) and
    // p = (0.5,0.5), each raw weight is 0.5, the total is 1.5 and each result is one third. For
    // finite input the child nearest to p keeps at least 0.5, so the total is positive.
    if (total > 0)
        for (auto& wi : w) wi /= total;
    return w;
}

// Hashes the names again on each call and returns the first match, so of two states with the same
// name or hash the earlier one is found.
int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (StringToHash(States[i].Name) == hash) return static_cast<int>(i);
    return -1;
}

// Gives -1 for a layer without states and also for a default name that matches none, so callers
// must test the index before using it.
int AnimatorLayer::DefaultStateIndex() const {
    if (States.empty()) return -1;
    if (DefaultState.empty()) return 0;
    return FindState(StringToHash(DefaultState));
}

void AnimatorController::OnLoaded() {
    auto error = [this](const std::string& text) { Log::Error("AnimatorController \"" + Name() + "\": " + text); };
    // Parameter names are collected before the layers are walked, because states and conditions in
    // any layer may refer to them.
    std::set<std::string> params;
    for (const auto& p : Parameters)
        if (!params.insert(p.Name).second) error("duplicate parameter \"" + p.Name + "\"");
    for (const auto& layer : Layers) {
        // The set starts afresh for each layer: two layers may reuse a state name, and a
        // transition can only name states of its own layer.
        std::set<std::string> states;
        for (const auto& s : layer.States) {
            if (!states.insert(s.Name).second) error("duplicate state \"" + s.Name + "\"");
            if (!s.SpeedParameter.empty() && !params.count(s.SpeedParameter))
                error("state \"" + s.Name + "\" uses unknown parameter \"" + s.SpeedParameter + "\"");
            // An empty name means the tree does not use that parameter, as with ParameterY in a 1D
            // tree. Existence is checked here, not the parameter's type.
            if (s.Tree)
                for (const auto& name : {s.Tree->Parameter, s.Tree->ParameterY})
                    if (!name.empty() && !params.count(name))
                        error("state \"" + s.Name + "\" uses unknown parameter \"" + name + "\"");
        }
        // Has to follow the loop over the states, since the default may be any of them.
        if (!layer.DefaultState.empty() && !states.count(layer.DefaultState))
            error("unknown default state \"" + layer.DefaultState + "\"");
        for (const auto& t : layer.Transitions) {
            // "Any" is accepted as a source without a state of that name, but as a destination it
            // must be a real state.
            if (t.From != "Any" && !states.count(t.From)) error("transition from unknown state \"" + t.From + "\"");
            if (!states.count(t.To)) error("transition to unknown state \"" + t.To + "\"");
            for (const auto& c : t.Conditions)
                if (!params.count(c.Parameter)) error("condition on unknown parameter \"" + c.Parameter + "\"");
        }
    }
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    // Compares pointers, not clip contents, and drops null clips. The linear search keeps the
    // order of first appearance, which a set would lose.
    auto add = [&out](const std::shared_ptr<AnimationClip>& c) {
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (const auto& layer : Layers)
        for (const auto& s : layer.States) {
            add(s.Clip);
            if (s.Tree)
                for (const auto& child : s.Tree->Children) add(child.Clip);
        }
    return out;
}

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::Name)
        .Field("type", &AnimatorParameter::Type)
        .Field("default", &AnimatorParameter::Default);
}

void TransitionCondition::Reflect(TypeBuilder<TransitionCondition>& b) {
    b.Field("parameter", &TransitionCondition::Parameter)
        .Field("mode", &TransitionCondition::Mode)
        .Field("threshold", &TransitionCondition::Threshold);
}

void StateTransition::Reflect(TypeBuilder<StateTransition>& b) {
    b.Field("from", &StateTransition::From)
        .Field("to", &StateTransition::To)
        .Field("conditions", &StateTransition::Conditions)
        .Field("hasExitTime", &StateTransition::HasExitTime)
        .Field("exitTime", &StateTransition::ExitTime)
        .Field("duration", &StateTransition::Duration)
        .Field("fixedDuration", &StateTransition::FixedDuration)
        .Field("offset", &StateTransition::Offset)
        .Field("canTransitionToSelf", &StateTransition::CanTransitionToSelf);
}

// BlendTree::Weights reads threshold for Simple1D trees and position for the others; timeScale
// plays no part in the weights.
void BlendChild::Reflect(TypeBuilder<BlendChild>& b) {
    b.Field("clip", &BlendChild::Clip)
        .Field("threshold", &BlendChild::Threshold)
        .Field("position", &BlendChild::Position)
        .Field("timeScale", &BlendChild::TimeScale);
}

void BlendTree::Reflect(TypeBuilder<BlendTree>& b) {
    b.Field("type", &BlendTree::Type)
        .Field("parameter", &BlendTree::Parameter)
        .Field("parameterY", &BlendTree::ParameterY)
        .Field("children", &BlendTree::Children);
}

// The content key "blendTree" fills Tree, which stays empty for a state without one. Entries of
// "behaviours" go through the FieldTraits reader at the top.
void AnimatorState::Reflect(TypeBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::Name)
        .Field("clip", &AnimatorState::Clip)
        .Field("blendTree", &AnimatorState::Tree)
        .Field("speed", &AnimatorState::Speed)
        .Field("speedParameter", &AnimatorState::SpeedParameter)
        .Field("behaviours", &AnimatorState::Behaviours);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& b) {
    b.Field("name", &AnimatorLayer::Name)
        .Field("weight", &AnimatorLayer::Weight)
        .Field("defaultState", &AnimatorLayer::DefaultState)
        .Field("states", &AnimatorLayer::States)
        .Field("transitions", &AnimatorLayer::Transitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& b) {
    b.Field("parameters", &AnimatorController::Parameters).Field("layers", &AnimatorController::Layers);
}

} // namespace Engine::Anim
