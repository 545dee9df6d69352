#pragma once
// The animator component: plays a controller's state machine on the bones under its object.
//
// Timing rule, per layer and update (Update(dt) with dt = frame delta times Speed):
//  1. A Play or CrossFade asked since the last update is applied first. Play exits the playing states
//     (source, then destination of a running transition) and enters the new one at the given time.
//     CrossFade exits only the destination of a running transition, then starts a transition as in 3.
//     On the first update the default state is entered (unless a Play replaces it).
//  2. Times advance: normalised time += dt * speed / length, for the current state and, in a transition,
//     the destination; the transition's elapsed seconds += dt.
//  3. Without a running transition, transitions are tried: the "Any" ones in list order, then those
//     leaving the current state in list order; the first that passes starts. It passes when all its
//     conditions hold and, with exit time, the current normalised time reached the exit time in this
//     update (exit time < 1: crossed exitTime + k for a whole k >= 0, so once per loop; exit time >= 1:
//     normalised time >= exit time). A transition without exit time and without conditions never
//     passes. Any-state transitions skip the playing state unless canTransitionToSelf.
//     Starting consumes (resets) every trigger its conditions name, so a trigger serves one transition;
//     unused triggers stay set. The destination is entered (OnStateEnter) at normalised time `offset`;
//     the fade lasts `duration` seconds (fixedDuration) or duration * source length. A zero fade exits the
//     source at once.
//  4. A running transition whose elapsed time reached its length completes: the source exits
//     (OnStateExit) and the destination becomes current. Transitions do not interrupt each other.
//  5. OnStateUpdate runs for the source, then the destination, skipping a state entered by a transition
//     in this update (its first update comes in the next one).
//  6. The pose is evaluated and written to the bones; clip events passed by the advancing times go to the
//     IAnimationEventReceiver components of the object.
// So in a cross-fade A -> B: B.OnStateEnter when it starts, A and B updates while it runs, A.OnStateExit
// when it ends.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Anim {

class Animator : public Component {
public:
    /// The controller (or override controller) played.
    std::shared_ptr<RuntimeAnimatorController> Controller;
    /// Multiplies every state's speed.
    float Speed = 1;

    static void Reflect(TypeBuilder<Animator>& b);

    Animator();
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    void Awake() override;
    void OnEnable() override;

    /// Swaps the controller. One that plays the same state machine (an override of it, or its base)
    /// keeps the states, times and parameters; another restarts the machine.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const { return Controller; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    /// Whether a trigger is set and not yet consumed.
    bool GetTrigger(int id) const;
    bool HasParameter(int id) const;

    /// Plays a state from `normalizedTime` at the next update. layer -1: the first layer that has it.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    /// Cross-fades to a state over `normalizedDuration` cycles of the playing state, from the next update.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0) {
        CrossFade(StringToHash(state), normalizedDuration, layer, normalizedOffset);
    }
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    /// Cross-fades over `seconds`.
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedOffset = 0);
    bool HasState(int layer, int stateHash) const;

    int LayerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    /// The playing state (the source during a transition).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of a running transition (an empty info without one).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// The first object named `name` under the animator's object (itself included), depth first.
    Transform* FindBone(const std::string& name);
    /// The skeleton bone, or nullptr when the hierarchy lacks it.
    Transform* GetBoneTransform(HumanBodyBones bone) { return BoneName(bone) ? FindBone(BoneName(bone)) : nullptr; }

    /// Every behaviour instance of type T on this animator's states, layer by layer in state order.
    template <class T>
    std::vector<T*> GetBehaviours() {
        EnsureBuilt();
        std::vector<T*> out;
        for (auto& layer : _layers)
            for (auto& state : layer.Behaviours)
                for (auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    using Component::Update;
    /// Steps the machine by `deltaTime` seconds (before Speed) and writes the pose.
    void Update(float deltaTime);
    /// Steps every enabled animator on an active object, in creation order (the animation phase hook).
    static void UpdateAll();
    /// Puts the animation phase hook back when it is missing (after PhaseHooks::Clear).
    static void EnsureHook();

private:
    struct Pending {
        int State = -1;
        float Time = 0;
        bool Fade = false;
        float Duration = 0;
        bool Fixed = false;
    };
    struct LayerRuntime {
        int Current = -1;
        float CurrentTime = 0;
        int Next = -1;
        float NextTime = 0;
        float Elapsed = 0;
        float Duration = 0;
        float Weight = 1;
        bool Started = false;
        std::optional<Pending> Request;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> Behaviours;
    };
    using Pose = std::map<std::string, BonePose>;

    void EnsureBuilt() const;
    void Build();
    int ParameterIndex(int id, const char* what) const;
    void SetValue(int id, float value, const char* what);
    const AnimatorState* StateAt(int layer, int state) const;
    float LengthOf(const AnimatorState& state) const;
    float SpeedOf(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layer, int state, float time) const;
    int ResolveLayer(int layer, int stateHash, const char* what) const;
    void Request(int stateHash, int layer, Pending request, const char* what);
    void Enter(int layer, int state, float time);
    void Exit(int layer, int state, float time);
    void BeginFade(int layer, int state, float offset, float seconds);
    void CompleteFade(int layer);
    void StepLayer(int layer, float dt, std::vector<std::string>& events);
    const StateTransition* PickTransition(int layer, float previous, float now) const;
    bool ConditionsHold(const StateTransition& t) const;
    void SampleState(const AnimatorState& state, float normalizedTime, Pose& out);
    void CollectEvents(const AnimatorState& state, float from, float to, std::vector<std::string>& out) const;
    void Blend(Pose& into, const Pose& other, float t);
    void WritePose(const Pose& pose);
    const std::pair<Vector3, Quaternion>& BindPose(const std::string& bone);
    void Unregister();

    // What is being played; kept while an update runs even if Controller changes meanwhile.
    std::shared_ptr<RuntimeAnimatorController> _playing;
    const AnimatorController* _machine = nullptr;
    bool _updating = false;
    std::vector<float> _values;
    std::unordered_map<int, int> _parameterIndex;
    std::vector<LayerRuntime> _layers;
    std::unordered_map<std::string, Handle<Transform>> _bones;
    std::unordered_map<std::string, std::pair<Vector3, Quaternion>> _bindPose;
};

} // namespace Engine::Anim
