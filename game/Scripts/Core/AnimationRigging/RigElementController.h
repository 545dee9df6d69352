#pragma once
// Switches one rig on and off by tweening its weight. A new request replaces a running tween of
// either direction and starts from the current weight; OnComplete reports only weights really
// reached (true at full weight, false at zero), since a cancelled tween does not complete.
#include "Scripts/Core/AnimationRigging/RigData.h"

#include "engine/rx/IDisposable.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace Core::AnimationRigging {

class RigElementController : public Engine::Rx::IDisposable {
public:
    RigElementController(RigData data, Engine::Transform* target);
    ~RigElementController() override;

    /// Tweens the weight to 1 over EnableTime after EnableDelay.
    Engine::Tween::TweenHandle EnableRig();
    /// Tweens the weight to 0 over DisableTime after DisableDelay.
    Engine::Tween::TweenHandle DisableRig();
    /// EnableRig unless an enable tween is running.
    void TryEnable();
    /// DisableRig unless a disable tween is running.
    void TryDisable();
    /// Sets the rig's weight now.
    void SetWeight(float value);
    /// Cancels both tweens and clears every callback list.
    void Dispose() override;

    /// The rig's weight now (0 without a rig).
    float Weight() const;

    /// Handlers run in order; each list accepts further handlers.
    template <class... A>
    class Callbacks {
    public:
        void Add(std::function<void(A...)> handler) { _handlers.push_back(std::move(handler)); }
        void Clear() { _handlers.clear(); }
        void operator()(A... args) const {
            auto snapshot = _handlers;
            for (auto& handler : snapshot) handler(args...);
        }
        bool Empty() const { return _handlers.empty(); }

    private:
        std::vector<std::function<void(A...)>> _handlers;
    };

    RigData Data;
    Engine::Handle<Engine::Transform> RigTarget;
    /// Receives each tweened weight; starts with SetWeight.
    Callbacks<float> OnSetWeight;
    /// Runs when a disable tween finishes; starts with OnComplete(false).
    Callbacks<> OnDisable;
    /// Runs when an enable tween finishes; starts with OnComplete(true).
    Callbacks<> OnEnable;
    Callbacks<bool> OnComplete;

private:
    Engine::Tween::TweenHandle TweenInternal(Engine::Tween::TweenHandle& slot, Engine::Tween::TweenHandle& other,
                                             float end, float time, float delay, bool enabling);

    Engine::Tween::TweenHandle _enableTweener;
    Engine::Tween::TweenHandle _disableTweener;
};

} // namespace Core::AnimationRigging
