/*
 * Both directions share one tween routine, which differs only in slot, end weight, times and
 * finishing event. Each tweened value passes through the OnSetWeight list, whose first handler
 * writes it to the rig. The finishing event, OnEnable or OnDisable, passes on to OnComplete
 * through handlers added in the constructor.
 */
#include "Scripts/Core/AnimationRigging/RigElementController.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Core::AnimationRigging {

using Engine::Tween::TweenHandle;
using Engine::Tween::Tweens;

RigElementController::RigElementController(RigData data, Engine::Transform* target)
    : Data(std::move(data)), RigTarget(target) {
    // These handlers capture `this`, so the controller must stay at one address; a moved or copied
    // one would call back into the old object.
    OnSetWeight.Add([this](float value) { SetWeight(value); });
    OnDisable.Add([this] { OnComplete(false); });
    OnEnable.Add([this] { OnComplete(true); });
}

RigElementController::~RigElementController() { Dispose(); }

TweenHandle RigElementController::EnableRig() {
    return TweenInternal(_enableTweener, _disableTweener, 1, Data.EnableTime, Data.EnableDelay, true);
}

TweenHandle RigElementController::DisableRig() {
    return TweenInternal(_disableTweener, _enableTweener, 0, Data.DisableTime, Data.DisableDelay, false);
}

// Calling EnableRig repeatedly would restart its delay and duration each time; this lets a running
// tween go on.
void RigElementController::TryEnable() {
    if (!_enableTweener.IsActive()) EnableRig();
}

void RigElementController::TryDisable() {
    if (!_disableTweener.IsActive()) DisableRig();
}

void RigElementController::SetWeight(float value) {
    if (Engine::Rigging::Rig* rig = Data.Rig.Get()) rig->SetWeight(value);
}

float RigElementController::Weight() const {
    const Engine::Rigging::Rig* rig = Data.Rig.Get();
    return rig ? rig->Weight() : 0.0f;
}

void RigElementController::Dispose() {
    // Tweens die before the lists are cleared, because their callbacks use this object.
    _enableTweener.Kill();
    _disableTweener.Kill();
    _enableTweener = {};
    _disableTweener = {};
    OnComplete.Clear();
    OnDisable.Clear();
    OnEnable.Clear();
    OnSetWeight.Clear();
}

TweenHandle RigElementController::TweenInternal(TweenHandle& slot, TweenHandle& other, float end, float time,
                                                float delay, bool enabling) {
    // Killing does not complete, so a replaced tween never reports a weight it did not reach.
    other.Kill();
    slot.Kill();
    if (!Tweens::IsInitialized()) Tweens::Init();
    // The duration is not scaled to the distance left: with the defaults, a disable requested at
    // weight 0.6 still takes 0.2 seconds to reach 0.
    slot = Tweens::To([this] { return Weight(); }, [this](float value) { OnSetWeight(value); }, end, time);
    slot.SetDelay(delay).OnComplete([this, enabling] { enabling ? OnEnable() : OnDisable(); });
    // A rig that dies with its object takes its tween along.
    if (Engine::Rigging::Rig* rig = Data.Rig.Get(); rig && rig->gameObject()) slot.SetLink(rig->DestroyToken());
    return slot;
}

} // namespace Core::AnimationRigging
