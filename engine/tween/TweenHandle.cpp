/*
 * Forwards calls on a handle to the tween core it shares with its copies. Setters and controls go
 * through Live, so on an empty handle or a killed tween they do nothing, and setters still return
 * the handle for chaining. Most setters just store a field that the core reads on its later steps.
 * IsComplete, Elapsed and Duration skip Live and still answer from a killed tween.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace Engine::Tween {

namespace {

/// The tween behind a handle when it can still be changed.
Detail::TweenCore* Live(const std::shared_ptr<Detail::TweenCore>& core) {
    return core && !core->killed ? core.get() : nullptr;
}

} // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Live(_core)) {
        t->ease = ease;
        // EasedProgress prefers a curve over the ease, so a curve left here would hide the new
        // ease.
        t->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    if (auto* t = Live(_core)) t->curve = curve;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Live(_core)) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto* t = Live(_core)) {
        // A count of -5 becomes -1 (endless) and 0 becomes 1.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* t = Live(_core)) t->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto* t = Live(_core)) t->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::SetLink(const CancellationToken& token) {
    if (auto* t = Live(_core)) {
        // The tween stores the registration in its own `link`, so a strong pointer in the callback
        // could keep the tween alive through itself.
        std::weak_ptr<Detail::TweenCore> weak = _core;
        // Registering on a cancelled token kills the tween inside this call.
        auto registration = token.Register([weak] {
            if (auto tween = weak.lock()) tween->Kill(false);
        });
        // A kill during Register has already disposed `link`, so nothing is stored on the dead
        // tween.
        if (!t->killed) t->link = std::move(registration);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = Live(_core)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (auto* t = Live(_core)) t->onKill = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* t = Live(_core)) t->onUpdate = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // Keep the tween alive through its own callbacks even if they drop the last handle.
    if (auto core = _core; Live(core)) core->Kill(complete);
}

void TweenHandle::Pause() {
    if (auto* t = Live(_core)) t->paused = true;
}

void TweenHandle::Play() {
    if (auto* t = Live(_core)) t->paused = false;
}

void TweenHandle::Restart(bool includeDelay) {
    if (auto core = _core; Live(core)) core->Restart(includeDelay);
}

bool TweenHandle::IsActive() const { return Live(_core) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const auto* t = Live(_core);
    return t && !t->paused && !t->completed;
}

// Stays true after the automatic kill that follows completion, and false after a kill that cut the
// tween short.
bool TweenHandle::IsComplete() const { return _core && _core->completed; }

// Clamps the negative position of a nested tween before its start. The end is not clamped: a last
// step landing on 1.2 of a 1 second tween reports 1.2.
float TweenHandle::Elapsed() const { return _core ? static_cast<float>(std::max(0.0, _core->position)) : 0.0f; }

float TweenHandle::Duration() const { return _core ? _core->duration : 0.0f; }

} // namespace Engine::Tween
