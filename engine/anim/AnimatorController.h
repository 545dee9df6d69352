#pragma once
// A controller asset: parameters and layers of states (clips or blend trees) joined by transitions.
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Anim {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class BlendTreeType { Simple1D, Freeform2D };

/// A behaviour named in content: the registered type and its fields, read into a prototype that each
/// animator copies.
struct BehaviourSpec {
    std::string Type;
    std::shared_ptr<const StateMachineBehaviour> Prototype;
};

} // namespace Engine::Anim

template <>
struct Engine::EnumNames<Engine::Anim::ParameterType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Anim::ParameterType>> Values() {
        using P = Engine::Anim::ParameterType;
        return {{"Float", P::Float}, {"Int", P::Int}, {"Bool", P::Bool}, {"Trigger", P::Trigger}};
    }
};
template <>
struct Engine::EnumNames<Engine::Anim::ConditionMode> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Anim::ConditionMode>> Values() {
        using M = Engine::Anim::ConditionMode;
        return {{"If", M::If},     {"IfNot", M::IfNot},   {"Greater", M::Greater},
                {"Less", M::Less}, {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
    }
};
template <>
struct Engine::EnumNames<Engine::Anim::BlendTreeType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Engine::Anim::BlendTreeType>> Values() {
        using T = Engine::Anim::BlendTreeType;
        return {{"Simple1D", T::Simple1D}, {"Freeform2D", T::Freeform2D}};
    }
};

/// {"type": "RegisteredBehaviourName", "fields": {...}}.
template <>
struct Engine::FieldTraits<Engine::Anim::BehaviourSpec> {
    static constexpr bool HasReferences = false;
    static void Read(Engine::Anim::BehaviourSpec& f, const Json& v, ILoadContext& ctx);
};

namespace Engine::Anim {

struct AnimatorParameter {
    std::string Name;
    ParameterType Type = ParameterType::Float;
    /// Initial value (bools and triggers: non-zero is set).
    float Default = 0;

    static void Reflect(TypeBuilder<AnimatorParameter>& b);
};

struct TransitionCondition {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;

    static void Reflect(TypeBuilder<TransitionCondition>& b);
};

struct StateTransition {
    /// Source state name, or "Any".
    std::string From;
    std::string To;
    std::vector<TransitionCondition> Conditions;
    bool HasExitTime = false;
    /// Normalised time of the source state at which the transition may start.
    float ExitTime = 1;
    /// Cross-fade length: seconds when FixedDuration, else cycles of the source state.
    float Duration = 0;
    bool FixedDuration = false;
    /// Normalised time at which the destination starts.
    float Offset = 0;
    /// Any-state transitions only: whether it may restart the state already playing.
    bool CanTransitionToSelf = false;

    static void Reflect(TypeBuilder<StateTransition>& b);
};

struct BlendChild {
    std::shared_ptr<AnimationClip> Clip;
    /// 1D trees.
    float Threshold = 0;
    /// 2D trees.
    Vector2 Position{0};
    float TimeScale = 1;

    static void Reflect(TypeBuilder<BlendChild>& b);
};

/// Children blended by one float parameter (piecewise linear between thresholds) or two
/// (gradient-band interpolation over the children's positions). Children play in sync.
struct BlendTree {
    BlendTreeType Type = BlendTreeType::Simple1D;
    std::string Parameter;
    std::string ParameterY;
    std::vector<BlendChild> Children;

    static void Reflect(TypeBuilder<BlendTree>& b);
    /// Weights of the children at the parameter values, summing to 1 (empty tree: none).
    std::vector<float> Weights(float x, float y) const;
};

struct AnimatorState {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;
    std::optional<BlendTree> Tree;
    float Speed = 1;
    /// Float parameter multiplying the speed; empty for none.
    std::string SpeedParameter;
    std::vector<BehaviourSpec> Behaviours;

    static void Reflect(TypeBuilder<AnimatorState>& b);
};

struct AnimatorLayer {
    std::string Name = "Base Layer";
    /// Blend weight over the layers below (the first layer always counts fully).
    float Weight = 1;
    /// First state played; empty for the first state listed.
    std::string DefaultState;
    std::vector<AnimatorState> States;
    std::vector<StateTransition> Transitions;

    static void Reflect(TypeBuilder<AnimatorLayer>& b);
    /// Index of the state with this name hash, or -1.
    int FindState(int hash) const;
    int DefaultStateIndex() const;
};

class AnimatorController : public RuntimeAnimatorController {
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer> Layers;

    static void Reflect(TypeBuilder<AnimatorController>& b);
    /// Checks names: duplicate parameters or states, transitions to unknown states, conditions on unknown parameters.
    void OnLoaded() override;
    const AnimatorController* Machine() const override { return this; }
    /// Every clip the states use (trees included), each once, in order of appearance.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;
};

} // namespace Engine::Anim
