/*
 * Keeps the list of top-level tweens and advances them once per Update. The factory functions
 * check their callbacks, build a core, give it the current default settings and register it; the
 * frame hook set by Init then calls Update, which steps a snapshot of the list. Killed or nested
 * tweens are only flagged while callbacks may be running, and Sweep takes them off the list when
 * the outermost Update ends. The list, settings and hook id live in a LibraryState fetched from
 * the current EngineContext.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Errors.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <vector>

namespace Engine::Tween {
namespace {

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

/// A tween of one value between a start read by the getter and a fixed end.
template <class T>
class ValueTween final : public Detail::TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    // The getter and setter go too, since they may capture the object being tweened.
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    bool Startup() override {
        if (Detail::Guard("tween getter", [this] { _start = _getter(); })) return true;
        // Without a start value there is nothing to interpolate; returning false makes Goto stop
        // before it applies one.
        Kill(false);
        return false;
    }

    void ApplyTime(float loopTime) override {
        const T value = LerpUnclamped(_start, _end, EasedProgress(loopTime));
        // Goto and Complete look at `killed` after this returns, so a failed write fires neither
        // OnUpdate nor OnComplete.
        if (!Detail::Guard("tween setter", [&] { _setter(value); })) Kill(false);
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

struct LibraryState {
    std::vector<std::shared_ptr<Detail::TweenCore>> tweens;
    TweenSettings settings;
    int hookId = 0;
    // Number of Update calls now on the stack; above 0, the list must not be swept.
    int updateDepth = 0;

    void Teardown() { Tweens::Shutdown(); }
};

LibraryState& State() { return EngineContext::Current().Get<LibraryState>(); }

/// Drops killed tweens and those a sequence took over; a killed tween lets go of its callbacks.
void Sweep() {
    std::erase_if(State().tweens, [](const std::shared_ptr<Detail::TweenCore>& t) {
        // Callbacks are released here and not in Kill, because Kill may be called from inside the
        // very setter that would be destroyed.
        if (t->killed) t->ReleaseCallbacks();
        return t->killed || t->parent;
    });
}

// Defaults are copied at creation, so a later Init with other settings leaves existing tweens as
// they are. A negative duration becomes 0, and such a tween completes on its first step past the
// delay.
TweenHandle Start(std::shared_ptr<Detail::TweenCore> core, float duration) {
    core->duration = std::max(0.0f, duration);
    core->ease = State().settings.DefaultEase;
    core->autoKill = State().settings.DefaultAutoKill;
    Detail::Register(core);
    return TweenHandle(std::move(core));
}

template <class T>
TweenHandle StartValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Thrown here, at the caller; an empty function called during an update would merely be logged
    // and kill the tween.
    if (!getter) throw ArgumentNullException("getter");
    if (!setter) throw ArgumentNullException("setter");
    return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), duration);
}

template <class T>
TweenHandle StartFromTo(T from, T to, float duration, std::function<void(T)> setter) {
    // A constant getter turns the fixed start into an ordinary value tween, so only the setter can
    // be missing.
    return StartValue<T>([from] { return from; }, std::move(setter), to, duration);
}

} // namespace

void Detail::Register(const std::shared_ptr<TweenCore>& tween) { State().tweens.push_back(tween); }

void Tweens::Init(const TweenSettings& settings) {
    auto& state = State();
    state.settings = settings;
    // A Clear of the hooks (an application shutdown, tests) leaves the id stale: the hook goes back.
    PhaseHooks::EnsureAdded(
        state.hookId, Schedule::At(FramePhase::Update, Runner::Tweens),
        [] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, "Tweens");
}

void Tweens::Shutdown() {
    auto& state = State();
    if (PhaseHooks::Contains(state.hookId)) PhaseHooks::Remove(state.hookId);
    state.hookId = 0;
    KillAll(false);
    // When called from a tween callback, the running Update sweeps once its loop is done.
    if (state.updateDepth == 0) Sweep();
}

// Asks the hooks and not the stored id, which may be stale after the hooks were cleared.
bool Tweens::IsInitialized() { return PhaseHooks::Contains(State().hookId); }

const TweenSettings& Tweens::Settings() { return State().settings; }

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    auto& state = State();
    // Negative frame times count as 0, so tweens driven from here do not run backwards.
    const double scaled = std::max(0.0f, deltaTime);
    const double unscaled = std::max(0.0f, unscaledDeltaTime);
    // Snapshot: tweens started during this update first move in the next one.
    const auto snapshot = state.tweens;
    ++state.updateDepth;
    for (const auto& tween : snapshot) {
        // Tested just before each step, because a callback earlier in this loop may have killed,
        // paused or nested this tween. Completed tweens with auto-kill off wait in the list for a
        // Restart or Kill.
        if (tween->killed || tween->parent || tween->paused || tween->completed) continue;
        tween->Advance(tween->unscaled ? unscaled : scaled);
    }
    --state.updateDepth;
    // An Update called from a tween callback leaves the sweep to the outer one.
    if (state.updateDepth == 0) Sweep();
}

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return StartValue(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return StartValue(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return StartValue(std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return StartValue(std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
    return StartFromTo(from, to, duration, std::move(setter));
}
TweenHandle Tweens::FromTo(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter) {
    return StartFromTo(from, to, duration, std::move(setter));
}
TweenHandle Tweens::FromTo(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return StartFromTo(from, to, duration, std::move(setter));
}
TweenHandle Tweens::FromTo(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return StartFromTo(from, to, duration, std::move(setter));
}

TweenHandle Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                            float duration) {
    // Checked here because StartValue would see only the wrapping lambdas below, which are never
    // empty.
    if (!getter) throw ArgumentNullException("getter");
    if (!setter) throw ArgumentNullException("setter");
    return StartValue<float>([getter] { return getter().a; },
                             [getter, setter](float alpha) {
                                 // The getter runs again on each write, so a throw from it here
                                 // kills the tween just as one from the setter does.
                                 Color c = getter();
                                 c.a = alpha;
                                 setter(c);
                             },
                             endAlpha, duration);
}

TweenHandle Tweens::ToScale(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float endScale,
                            float duration) {
    return StartValue(std::move(getter), std::move(setter), Vector3(endScale), duration);
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback) {
    if (!callback) throw ArgumentNullException("callback");
    // A zero-length tween whose wait is all delay: with delay 0.5 and steps of 0.2 the callback
    // runs on the third step, at 0.6.
    auto handle = Start(Detail::MakeCallbackCore(std::move(callback)), 0);
    handle.SetDelay(delay);
    return handle;
}

Sequence Tweens::CreateSequence() {
    auto core = Detail::MakeSequenceCore();
    // Does not go through Start, so DefaultEase is not applied and the sequence's timeline stays
    // linear.
    core->autoKill = State().settings.DefaultAutoKill;
    Detail::Register(core);
    return Sequence(std::move(core));
}

void Tweens::KillAll(bool complete) {
    // Iterates over a copy because kill callbacks may start tweens and grow the list; those new
    // tweens are not killed. Nested ones are left to their sequence.
    const auto snapshot = State().tweens;
    for (const auto& tween : snapshot)
        if (!tween->parent) tween->Kill(complete);
}

std::size_t Tweens::ActiveCount() {
    const auto& tweens = State().tweens;
    // The list can still hold killed or nested tweens until the next sweep, so its size would be
    // too high.
    return static_cast<std::size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->killed && !t->parent; }));
}

} // namespace Engine::Tween
