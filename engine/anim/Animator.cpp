/*
 * Runs a controller's state machine layer by layer and writes the blended result to the bones.
 * Setters and Play or CrossFade calls only store values and one request per layer; the animation
 * phase hook later calls UpdateAll, which steps the animators in registry order. Update takes each
 * layer through StepLayer, samples and blends its states into one pose, writes that pose, and only
 * then hands out the clip events. Entry points call EnsureBuilt first, which rebuilds the runtime
 * layers and parameter slots when the controller's machine has changed. During an update that
 * rebuild is held off, so references into the layers stay valid while behaviours run.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/BoneLookup.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim {

namespace {

// Floor for clip lengths and child time scales. Both are used as divisors, so a zero-length clip
// or a zero TimeScale must not reach the division.
constexpr float MIN_LENGTH = 1e-4f;

// A type of its own gives the list its own slot in the EngineContext, so each context keeps a
// separate set of animators.
struct RegistrySlot {
    std::vector<Animator*> value;
};

std::vector<Animator*>& Registry() { return EngineContext::Current().Get<RegistrySlot>().value; }

/// The id of the update hook; 0 or a removed id until it is (re)installed.
struct HookIdSlot {
    int value = 0;
};

int& HookId() { return EngineContext::Current().Get<HookIdSlot>().value; }

} // namespace

Animator::Animator() { Registry().push_back(this); }

// Copies only the settings. Layers, parameter values, requests and the bone caches start empty and
// are built for the new object on first use. The copy must register itself, or UpdateAll would
// never step it.
Animator::Animator(const Animator& other) : Component(other), Controller(other.Controller), Speed(other.Speed) {
    Registry().push_back(this);
}

Animator::~Animator() { Unregister(); }

// Takes the animator out of the current context's list. A snapshot already held by UpdateAll still
// contains the pointer, which is why that loop tests IsAlive.
void Animator::Unregister() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Animator::Awake() { EnsureHook(); }
void Animator::OnEnable() { EnsureHook(); }

void Animator::EnsureHook() {
    PhaseHooks::EnsureAdded(
        HookId(), Schedule::At(FramePhase::Animation, Runner::Animators), [] { UpdateAll(); }, "Animator");
}

void Animator::UpdateAll() {
    // Behaviours may add animators; the new ones start with the next frame.
    const std::vector<Animator*> snapshot = Registry();
    // Read once, so all animators in this pass advance by the same time.
    const float dt = Time::DeltaTime();
    for (Animator* a : snapshot) {
        // IsAlive has to come first: an earlier animator's behaviours may have destroyed this one
        // since the snapshot was taken, and the other tests read from the object.
        if (!IsAlive(a) || a->IsDestroyRequested() || !a->gameObject() || !a->IsActiveAndEnabled()) continue;
        try {
            a->Update(dt);
        } catch (const std::exception& e) {
            // One failing animator is logged and the loop goes on with the next. The failed one
            // has not written its pose, because Update does that after all layers have stepped.
            Log::Exception(e, "Animator.Update");
        }
    }
}

// ---- controller and parameters ------------------------------------------------------------------

void Animator::EnsureBuilt() const {
    // A controller swapped by a behaviour during an update takes effect after it.
    if (_updating) return;
    // Controller is a public field that can be assigned without the setter, so a change is found
    // here by comparing machines. An override controller with the same machine only replaces
    // _playing, which changes the clips but keeps states, times and parameters.
    const AnimatorController* machine = Controller ? Controller->Machine() : nullptr;
    // Const getters must work before the first update too, so the runtime data is built lazily
    // from const methods.
    auto* self = const_cast<Animator*>(this);
    if (machine != _machine || (machine && _layers.size() != machine->Layers.size())) self->Build();
    else self->_playing = Controller;
}

// Starts from nothing: parameter values, pending requests and behaviour instances of the former
// machine are dropped, without OnStateExit calls. _bones and _bindPose stay, as they describe the
// object's hierarchy and not the controller.
void Animator::Build() {
    _playing = Controller;
    _machine = Controller ? Controller->Machine() : nullptr;
    _values.clear();
    _parameterIndex.clear();
    _layers.clear();
    if (!_machine) return;
    for (std::size_t i = 0; i < _machine->Parameters.size(); ++i) {
        const auto& p = _machine->Parameters[i];
        // Parameters are looked up by name hash. If two share a hash, the later one takes the
        // entry.
        _parameterIndex[StringToHash(p.Name)] = static_cast<int>(i);
        const bool flag = p.Type == ParameterType::Bool || p.Type == ParameterType::Trigger;
        // All parameter types share one float slot. Flags become exactly 0 or 1 and an Int default
        // is rounded, so 2.6 starts as 3.
        _values.push_back(flag                           ? (p.Default != 0 ? 1.0f : 0.0f)
                          : p.Type == ParameterType::Int ? std::round(p.Default)
                                                         : p.Default);
    }
    _layers.resize(_machine->Layers.size());
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        const auto& layer = _machine->Layers[l];
        auto& rt = _layers[l];
        // The base layer is always at full weight: SetLayerWeight refuses layer 0 and Update takes
        // its pose without blending.
        rt.Weight = l == 0 ? 1.0f : layer.Weight;
        rt.Current = layer.DefaultStateIndex();
        rt.Behaviours.resize(layer.States.size());
        for (std::size_t s = 0; s < layer.States.size(); ++s)
            for (const auto& behaviour : layer.States[s].Behaviours) {
                const StateBehaviourType* type = StateBehaviourRegistry::Find(behaviour.Type);
                // Each animator gets its own clone, so data kept in a behaviour is not shared
                // between animators that play the same controller. Types the registry does not
                // know are skipped.
                if (type && behaviour.Prototype) rt.Behaviours[s].push_back(type->Clone(*behaviour.Prototype));
            }
    }
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // During an update EnsureBuilt returns at once, so the new controller is only stored here and
    // taken up by the next call after the update.
    Controller = std::move(controller);
    EnsureBuilt();
}

// Turns a name hash into an index into _values. An unknown id logs a warning and gives -1, which
// makes setters do nothing and getters return 0 or false.
int Animator::ParameterIndex(int id, const char* what) const {
    EnsureBuilt();
    auto it = _parameterIndex.find(id);
    if (it == _parameterIndex.end()) {
        Log::Warning(std::string("Animator.") + what + ": parameter " + std::to_string(id) + " does not exist" +
                     (gameObject() ? " on \"" + gameObject()->Name() + "\"" : std::string()));
        return -1;
    }
    return it->second;
}

void Animator::SetValue(int id, float value, const char* what) {
    const int i = ParameterIndex(id, what);
    if (i >= 0) _values[static_cast<std::size_t>(i)] = value;
}

void Animator::SetFloat(int id, float value) { SetValue(id, value, "SetFloat"); }
// Stored as a float, so whole numbers are exact up to a magnitude of 16777216.
void Animator::SetInteger(int id, int value) { SetValue(id, static_cast<float>(value), "SetInteger"); }
void Animator::SetBool(int id, bool value) { SetValue(id, value ? 1.0f : 0.0f, "SetBool"); }
void Animator::SetTrigger(int id) { SetValue(id, 1.0f, "SetTrigger"); }
void Animator::ResetTrigger(int id) { SetValue(id, 0.0f, "ResetTrigger"); }

float Animator::GetFloat(int id) const {
    const int i = ParameterIndex(id, "GetFloat");
    return i < 0 ? 0.0f : _values[static_cast<std::size_t>(i)];
}
int Animator::GetInteger(int id) const {
    const int i = ParameterIndex(id, "GetInteger");
    return i < 0 ? 0 : static_cast<int>(std::lround(_values[static_cast<std::size_t>(i)]));
}
bool Animator::GetBool(int id) const {
    const int i = ParameterIndex(id, "GetBool");
    return i >= 0 && _values[static_cast<std::size_t>(i)] != 0;
}
bool Animator::GetTrigger(int id) const {
    const int i = ParameterIndex(id, "GetTrigger");
    return i >= 0 && _values[static_cast<std::size_t>(i)] != 0;
}
bool Animator::HasParameter(int id) const {
    EnsureBuilt();
    return _parameterIndex.count(id) > 0;
}

// ---- states -------------------------------------------------------------------------------------

const AnimatorState* Animator::StateAt(int layer, int state) const {
    if (!_machine || layer < 0 || layer >= static_cast<int>(_machine->Layers.size())) return nullptr;
    const auto& states = _machine->Layers[static_cast<std::size_t>(layer)].States;
    return state >= 0 && state < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(state)] : nullptr;
}

// Seconds one cycle of the state takes, at least MIN_LENGTH, so that StepLayer can divide by it.
// _playing must be set, which holds whenever there is a machine.
float Animator::LengthOf(const AnimatorState& state) const {
    if (state.Tree) {
        const auto w =
            state.Tree->Weights(state.Tree->Parameter.empty() ? 0 : GetFloat(StringToHash(state.Tree->Parameter)),
                                state.Tree->ParameterY.empty() ? 0 : GetFloat(StringToHash(state.Tree->ParameterY)));
        float length = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            auto clip = _playing->Resolve(state.Tree->Children[i].Clip);
            const float scale = std::max(std::abs(state.Tree->Children[i].TimeScale), MIN_LENGTH);
            // Weighted mean of the children's own durations; a child without a clip counts as 1
            // second. With weights 0.25 and 0.75, clips of 1 and 4 seconds and time scales 1 and
            // 2, the length is 0.25 * 1 + 0.75 * 2 = 1.75.
            length += w[i] * (clip ? clip->Length : 1.0f) / scale;
        }
        return std::max(length, MIN_LENGTH);
    }
    auto clip = state.Clip ? _playing->Resolve(state.Clip) : nullptr;
    return clip ? std::max(clip->Length, MIN_LENGTH) : 1.0f;
}

float Animator::SpeedOf(const AnimatorState& state) const {
    // The parameter multiplies the state's own speed: Speed 2 with a parameter value of 0.5 plays
    // at 1. The animator-wide Speed is not included, since Update has already put it into dt.
    return state.Speed * (state.SpeedParameter.empty() ? 1.0f : GetFloat(StringToHash(state.SpeedParameter)));
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(layer, state);
    if (!s) return info;
    info.ShortNameHash = StringToHash(s->Name);
    info.NormalizedTime = time;
    info.Length = LengthOf(*s);
    info.Speed = SpeedOf(*s);
    if (s->Tree) {
        // A blend tree counts as looping as soon as one child's clip loops, whatever its weight.
        for (const auto& child : s->Tree->Children)
            if (auto clip = _playing->Resolve(child.Clip); clip && clip->Loop) info.Loop = true;
    } else if (auto clip = s->Clip ? _playing->Resolve(s->Clip) : nullptr) {
        info.Loop = clip->Loop;
    }
    return info;
}

int Animator::ResolveLayer(int layer, int stateHash, const char* what) const {
    EnsureBuilt();
    if (!_machine) {
        Log::Warning(std::string("Animator.") + what + ": no controller");
        return -1;
    }
    if (layer >= static_cast<int>(_layers.size())) {
        Log::Warning(std::string("Animator.") + what + ": layer " + std::to_string(layer) + " does not exist");
        return -1;
    }
    // A negative layer searches upwards and takes the first layer that has the state. A given
    // layer is the only one tried, hence the break.
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(_layers.size()); ++l) {
        if (_machine->Layers[static_cast<std::size_t>(l)].FindState(stateHash) >= 0) return l;
        if (layer >= 0) break;
    }
    Log::Warning(std::string("Animator.") + what + ": state " + std::to_string(stateHash) + " not found");
    return -1;
}

void Animator::Request(int stateHash, int layer, Pending request, const char* what) {
    const int l = ResolveLayer(layer, stateHash, what);
    if (l < 0) return;
    request.State = _machine->Layers[static_cast<std::size_t>(l)].FindState(stateHash);
    // Each layer holds one request, so the last call before an update wins: Play followed by
    // CrossFade on the same layer only cross-fades. Requests on different layers do not affect
    // each other.
    _layers[static_cast<std::size_t>(l)].Request = request;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Request(stateHash, layer, Pending{-1, normalizedTime, false, 0, false}, "Play");
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    Request(stateHash, layer, Pending{-1, normalizedOffset, true, normalizedDuration, false}, "CrossFade");
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedOffset) {
    Request(stateHash, layer, Pending{-1, normalizedOffset, true, seconds, true}, "CrossFadeInFixedTime");
}

bool Animator::HasState(int layer, int stateHash) const {
    EnsureBuilt();
    if (!_machine || layer < 0 || layer >= static_cast<int>(_machine->Layers.size())) return false;
    return _machine->Layers[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

int Animator::LayerCount() const {
    EnsureBuilt();
    return static_cast<int>(_layers.size());
}

float Animator::GetLayerWeight(int layer) const {
    EnsureBuilt();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) ? _layers[static_cast<std::size_t>(layer)].Weight
                                                                  : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBuilt();
    // Layer 0 and layers that do not exist are ignored without a warning.
    if (layer > 0 && layer < static_cast<int>(_layers.size()))
        _layers[static_cast<std::size_t>(layer)].Weight = Math::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    EnsureBuilt();
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    const auto& rt = _layers[static_cast<std::size_t>(layer)];
    return InfoOf(layer, rt.Current, rt.CurrentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    EnsureBuilt();
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    const auto& rt = _layers[static_cast<std::size_t>(layer)];
    return rt.Next >= 0 ? InfoOf(layer, rt.Next, rt.NextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    EnsureBuilt();
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[static_cast<std::size_t>(layer)].Next >= 0;
}

// ---- stepping -----------------------------------------------------------------------------------

void Animator::Enter(int layer, int state, float time) {
    auto& behaviours = _layers[static_cast<std::size_t>(layer)].Behaviours;
    // A layer without a default state has Current -1, so there may be nothing to notify.
    if (state < 0) return;
    const AnimatorStateInfo info = InfoOf(layer, state, time);
    for (auto& b : behaviours[static_cast<std::size_t>(state)]) b->OnStateEnter(*this, info, layer);
}

void Animator::Exit(int layer, int state, float time) {
    auto& behaviours = _layers[static_cast<std::size_t>(layer)].Behaviours;
    if (state < 0) return;
    const AnimatorStateInfo info = InfoOf(layer, state, time);
    for (auto& b : behaviours[static_cast<std::size_t>(state)]) b->OnStateExit(*this, info, layer);
}

void Animator::BeginFade(int layer, int state, float offset, float seconds) {
    auto& rt = _layers[static_cast<std::size_t>(layer)];
    // Only one destination can exist. The one being replaced has been entered, so it must get its
    // exit before Next is overwritten.
    if (rt.Next >= 0) Exit(layer, rt.Next, rt.NextTime);
    rt.Next = state;
    rt.NextTime = offset;
    rt.Elapsed = 0;
    rt.Duration = std::max(seconds, 0.0f);
    // Next is set before this call, so a behaviour that asks the animator in OnStateEnter already
    // sees the running transition.
    Enter(layer, state, offset);
    if (rt.Duration <= 0) CompleteFade(layer);
}

void Animator::CompleteFade(int layer) {
    auto& rt = _layers[static_cast<std::size_t>(layer)];
    // Called before the fields move, so during OnStateExit the animator still reports the source
    // as current and the destination as next.
    Exit(layer, rt.Current, rt.CurrentTime);
    rt.Current = rt.Next;
    // The destination keeps the time it reached during the fade, so its motion goes on without a
    // jump.
    rt.CurrentTime = rt.NextTime;
    rt.Next = -1;
    rt.Elapsed = rt.Duration = 0;
}

// All conditions must hold; an empty list holds. A condition on an unknown parameter fails without
// a warning, as this runs every update.
bool Animator::ConditionsHold(const StateTransition& t) const {
    for (const auto& c : t.Conditions) {
        auto it = _parameterIndex.find(StringToHash(c.Parameter));
        if (it == _parameterIndex.end()) return false;
        const float v = _values[static_cast<std::size_t>(it->second)];
        bool ok = false;
        switch (c.Mode) {
        case ConditionMode::If: ok = v != 0; break;
        case ConditionMode::IfNot: ok = v == 0; break;
        case ConditionMode::Greater: ok = v > c.Threshold; break;
        case ConditionMode::Less: ok = v < c.Threshold; break;
        case ConditionMode::Equals: ok = v == c.Threshold; break;
        case ConditionMode::NotEqual: ok = v != c.Threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

const StateTransition* Animator::PickTransition(int layer, float previous, float now) const {
    const auto& def = _machine->Layers[static_cast<std::size_t>(layer)];
    const int current = _layers[static_cast<std::size_t>(layer)].Current;
    // A layer without a current state gets an empty name here; only "Any" transitions are then
    // tried.
    const std::string& currentName = current >= 0 ? def.States[static_cast<std::size_t>(current)].Name : std::string();
    auto passes = [&](const StateTransition& t) {
        if (!t.HasExitTime && t.Conditions.empty()) return false;
        if (t.HasExitTime) {
            // Below 1 this is true only in the update that crosses the point. For exit time 0.75,
            // moving from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so it passes;
            // from 1.8 to 1.9 both are 1. The conditions must therefore hold in that very update,
            // while an exit time of 1 or more stays reached.
            const bool reached =
                t.ExitTime < 1 ? std::floor(now - t.ExitTime) > std::floor(previous - t.ExitTime) && now >= t.ExitTime
                               : now >= t.ExitTime;
            if (!reached) return false;
        }
        // Requiring the target to exist lets StepLayer use its index unchecked.
        return def.FindState(StringToHash(t.To)) >= 0 && ConditionsHold(t);
    };
    for (const auto& t : def.Transitions)
        if (t.From == "Any" && (t.CanTransitionToSelf || t.To != currentName) && passes(t)) return &t;
    if (current < 0) return nullptr;
    for (const auto& t : def.Transitions)
        if (t.From == currentName && passes(t)) return &t;
    return nullptr;
}

void Animator::StepLayer(int layer, float dt, std::vector<std::string>& events) {
    auto& rt = _layers[static_cast<std::size_t>(layer)];
    const auto& def = _machine->Layers[static_cast<std::size_t>(layer)];
    // 1. Requests and the first entry.
    if (!rt.Started) {
        rt.Started = true;
        // A Play made before the first update replaces the default state, which is then never
        // entered. A cross-fade stays pending: the default state is entered first and the fade
        // starts from it below.
        if (rt.Request && !rt.Request->Fade) {
            rt.Current = rt.Request->State;
            rt.CurrentTime = rt.Request->Time;
            rt.Request.reset();
        }
        Enter(layer, rt.Current, rt.CurrentTime);
    }
    if (rt.Request) {
        const Pending r = *rt.Request;
        // Cleared before any callback runs, so a Play or CrossFade made from OnStateEnter or
        // OnStateExit is kept for the next update.
        rt.Request.reset();
        if (r.Fade) {
            const AnimatorState* source = StateAt(layer, rt.Current);
            // A normalised duration is in cycles of the source: 0.25 of a 2 second state fades for
            // 0.5 seconds.
            const float seconds = r.Fixed ? r.Duration : r.Duration * (source ? LengthOf(*source) : 1.0f);
            // With no state to fade from, the target is entered directly.
            if (rt.Current < 0) {
                rt.Current = r.State;
                rt.CurrentTime = r.Time;
                Enter(layer, r.State, r.Time);
            } else {
                BeginFade(layer, r.State, r.Time, seconds);
            }
        } else {
            if (rt.Next >= 0) Exit(layer, rt.Next, rt.NextTime);
            rt.Next = -1;
            rt.Elapsed = rt.Duration = 0;
            Exit(layer, rt.Current, rt.CurrentTime);
            rt.Current = r.State;
            rt.CurrentTime = r.Time;
            Enter(layer, r.State, r.Time);
        }
    }
    if (rt.Current < 0) return;

    // 2. Advance.
    auto advance = [&](int state, float& time) {
        const AnimatorState& s = def.States[static_cast<std::size_t>(state)];
        const float before = time;
        // Times count cycles and are not wrapped: dt 0.5 at speed 2 in a 4 second state adds 0.25.
        // PickTransition needs the whole cycles for exit times.
        time += dt * SpeedOf(s) / LengthOf(s);
        CollectEvents(s, before, time, events);
        return before;
    };
    // The time before the step is kept, as exit times are tested on the span from it to the new
    // time.
    const float previous = advance(rt.Current, rt.CurrentTime);
    if (rt.Next >= 0) {
        advance(rt.Next, rt.NextTime);
        rt.Elapsed += dt;
    }

    // 3 and 4. Transitions.
    int enteredNow = -1;
    if (rt.Next >= 0) {
        // The update that completes a fade tries no transition; the new current state gets its
        // first chance in the next one.
        if (rt.Elapsed >= rt.Duration) CompleteFade(layer);
    } else if (const StateTransition* t = PickTransition(layer, previous, rt.CurrentTime)) {
        // Triggers are reset before the destination is entered, so one set again from OnStateEnter
        // survives for a later transition.
        for (const auto& c : t->Conditions) {
            auto it = _parameterIndex.find(StringToHash(c.Parameter));
            if (it != _parameterIndex.end() &&
                _machine->Parameters[static_cast<std::size_t>(it->second)].Type == ParameterType::Trigger)
                _values[static_cast<std::size_t>(it->second)] = 0;
        }
        enteredNow = def.FindState(StringToHash(t->To));
        // Worked out before BeginFade, because a zero fade makes the destination current at once
        // and LengthOf would then measure the wrong state.
        const float seconds =
            t->FixedDuration ? t->Duration : t->Duration * LengthOf(def.States[static_cast<std::size_t>(rt.Current)]);
        BeginFade(layer, enteredNow, t->Offset, seconds);
    }

    // 5. Behaviour updates.
    auto update = [&](int state, float time) {
        if (state < 0 || state == enteredNow) return;
        const AnimatorStateInfo info = InfoOf(layer, state, time);
        for (auto& b : rt.Behaviours[static_cast<std::size_t>(state)]) b->OnStateUpdate(*this, info, layer);
    };
    const int current = rt.Current, next = rt.Next;
    const float currentTime = rt.CurrentTime, nextTime = rt.NextTime;
    update(current, currentTime);
    // In a fade from a state to itself both sides share the same behaviour instances, so they are
    // updated once, with the source's time.
    if (next >= 0 && next != current) update(next, nextTime);
}

void Animator::Update(float deltaTime) {
    EnsureBuilt();
    if (!_machine) return;
    const float dt = deltaTime * Speed;
    std::vector<std::string> events;
    Pose pose;
    _updating = true;
    // Clears the flag even when a behaviour throws. If it stayed set, EnsureBuilt would never
    // again take up a new controller.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{_updating};
    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        // Runs whatever the layer's weight, so a layer at weight 0 still changes state, calls its
        // behaviours and yields clip events.
        StepLayer(l, dt, events);
        auto& rt = _layers[static_cast<std::size_t>(l)];
        const auto& def = _machine->Layers[static_cast<std::size_t>(l)];
        if (rt.Current < 0) continue;
        Pose layerPose;
        SampleState(def.States[static_cast<std::size_t>(rt.Current)], rt.CurrentTime, layerPose);
        if (rt.Next >= 0) {
            Pose next;
            SampleState(def.States[static_cast<std::size_t>(rt.Next)], rt.NextTime, next);
            // The share of the destination grows linearly: 0.1 of 0.4 seconds gives 0.25.
            Blend(layerPose, next, rt.Duration > 0 ? Math::Clamp01(rt.Elapsed / rt.Duration) : 1.0f);
        }
        if (l == 0) pose = std::move(layerPose);
        else if (rt.Weight > 0) {
            // A layer above blends only the bones it animates.
            Pose below;
            for (const auto& [bone, p] : layerPose) {
                auto it = pose.find(bone);
                // Blend pulls bones missing from its second pose towards the bind pose. Copying
                // only this layer's bones keeps the others, such as the legs under an arm layer,
                // as the layers below left them. A bone not animated below starts empty and so
                // blends from the bind pose.
                below[bone] = it != pose.end() ? it->second : BonePose{};
            }
            Blend(below, layerPose, rt.Weight);
            for (auto& [bone, p] : below) pose[bone] = p;
        }
    }
    WritePose(pose);
    // Cleared before the receivers run, so a controller they set takes effect at once. The events
    // wait until here so that receivers see the bones already posed.
    _updating = false;
    if (events.empty() || !gameObject()) return;
    for (const auto& name : events)
        for (auto* receiver : gameObject()->GetComponents<IAnimationEventReceiver>()) {
            try {
                receiver->OnAnimationEvent(name);
            } catch (const std::exception& e) {
                Log::Exception(e, "OnAnimationEvent");
            }
        }
}

// ---- pose ---------------------------------------------------------------------------------------

void Animator::SampleState(const AnimatorState& state, float normalizedTime, Pose& out) {
    auto sampleClip = [&](const std::shared_ptr<AnimationClip>& clip, Pose& into) {
        if (!clip) return;
        // Blend tree children share one normalised time, so clips of different length stay in
        // step: at 0.5 a 1 second clip is read at 0.5 seconds and a 2 second clip at 1.
        const float t = clip->LocalTime(normalizedTime * clip->Length);
        for (const auto& curve : clip->Bones) into[curve.Bone] = AnimationClip::Sample(curve, t);
    };
    if (!state.Tree) {
        sampleClip(state.Clip ? _playing->Resolve(state.Clip) : nullptr, out);
        return;
    }
    const auto& tree = *state.Tree;
    const auto w = tree.Weights(tree.Parameter.empty() ? 0 : GetFloat(StringToHash(tree.Parameter)),
                                tree.ParameterY.empty() ? 0 : GetFloat(StringToHash(tree.ParameterY)));
    float total = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] <= 0) continue;
        Pose child;
        sampleClip(_playing->Resolve(tree.Children[i].Clip), child);
        total += w[i];
        // True for the first child with weight, which is taken whole. Each later one is mixed in
        // by its share of the total so far: weights 0.2, 0.3 and 0.5 give factors 0.3 / 0.5 = 0.6
        // and 0.5 / 1 = 0.5, which leaves the first child 1 * 0.4 * 0.5 = 0.2.
        if (total == w[i]) out = std::move(child);
        else Blend(out, child, w[i] / total);
    }
}

void Animator::CollectEvents(const AnimatorState& state, float from, float to, std::vector<std::string>& out) const {
    std::shared_ptr<AnimationClip> clip;
    if (state.Tree) {
        // The heaviest child speaks for a blend tree.
        const auto& tree = *state.Tree;
        const auto w = tree.Weights(tree.Parameter.empty() ? 0 : GetFloat(StringToHash(tree.Parameter)),
                                    tree.ParameterY.empty() ? 0 : GetFloat(StringToHash(tree.ParameterY)));
        // On equal weights max_element takes the first child.
        if (!w.empty())
            clip = _playing->Resolve(
                tree.Children[static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin())].Clip);
    } else if (state.Clip) {
        clip = _playing->Resolve(state.Clip);
    }
    // The span is in unwrapped clip seconds: 0.9 to 1.1 of a 2 second clip is passed as 1.8 to
    // 2.2.
    if (clip) clip->EventsBetween(from * clip->Length, to * clip->Length, out);
}

// The bone's local position and rotation when first asked for, used wherever a pose has no value.
// The returned reference survives later inserts, as unordered_map does not move its elements.
const std::pair<Vector3, Quaternion>& Animator::BindPose(const std::string& bone) {
    auto it = _bindPose.find(bone);
    if (it != _bindPose.end()) return it->second;
    Transform* t = FindBone(bone);
    auto value =
        t ? std::make_pair(t->LocalPosition(), t->LocalRotation()) : std::make_pair(Vector3(0), Math::Identity());
    return _bindPose.emplace(bone, value).first->second;
}

// Moves `into` towards `other` by t, rotation and position separately. A part that only one side
// has is blended with the bind pose, and a part neither has stays unset, so WritePose leaves it
// alone.
void Animator::Blend(Pose& into, const Pose& other, float t) {
    for (const auto& [bone, b] : other) {
        BonePose& a = into[bone];
        if (b.Rotation || a.Rotation) {
            const Quaternion from = a.Rotation ? *a.Rotation : BindPose(bone).second;
            const Quaternion to = b.Rotation ? *b.Rotation : BindPose(bone).second;
            a.Rotation = glm::slerp(from, to, t);
        }
        if (b.Position || a.Position) {
            const Vector3 from = a.Position ? *a.Position : BindPose(bone).first;
            const Vector3 to = b.Position ? *b.Position : BindPose(bone).first;
            a.Position = glm::mix(from, to, t);
        }
    }
    // Bones only `into` animates fade out to the bind pose: at t 0.25 they are a quarter of the
    // way there, at 1 they have reached it.
    for (auto& [bone, a] : into) {
        if (other.count(bone)) continue;
        if (a.Rotation) a.Rotation = glm::slerp(*a.Rotation, BindPose(bone).second, t);
        if (a.Position) a.Position = glm::mix(*a.Position, BindPose(bone).first, t);
    }
}

void Animator::WritePose(const Pose& pose) {
    for (const auto& [bone, p] : pose) {
        if (!p.Rotation && !p.Position) continue;
        Transform* t = FindBone(bone);
        if (!t) continue;
        // Called for its side effect: it must record the bone's untouched pose before the first
        // write below, or an animated pose would be taken for the bind pose.
        BindPose(bone);
        if (p.Rotation) t->SetLocalRotation(*p.Rotation);
        if (p.Position) t->SetLocalPosition(*p.Position);
    }
}

Transform* Animator::FindBone(const std::string& name) {
    auto it = _bones.find(name);
    if (it != _bones.end()) {
        // The handle yields null once the transform is gone; the entry is then dropped and the
        // hierarchy searched again. Names not found are not cached, so a bone added later is still
        // picked up.
        if (Transform* t = it->second.Get()) return t;
        _bones.erase(it);
    }
    if (!gameObject()) return nullptr;
    Transform* found = FindBoneByName(GetTransform(), name);
    if (found) _bones[name] = found;
    return found;
}

void Animator::Reflect(TypeBuilder<Animator>& b) {
    // Only the settings are exposed; the runtime state is derived from them by Build.
    b.Field("controller", &Animator::Controller).Field("speed", &Animator::Speed);
}

} // namespace Engine::Anim
