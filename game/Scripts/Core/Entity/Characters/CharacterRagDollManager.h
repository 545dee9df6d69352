#pragma once
// The ragdoll switching of one body: alive it is pinned and strong or unpinned and limp; dead it is
// limp for good.
#include "Scripts/Core/Entity/Characters/IRagdollManager.h"

#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"

namespace Core::Entity::Characters {

class CharacterContext;

class CharacterRagDollManager : public IRagdollManager {
public:
    /// Seconds over which the weights follow a switch.
    static constexpr float WEIGHT_LERP_DURATION = 0.35f;

    explicit CharacterRagDollManager(CharacterContext* context);

    /// Nothing: bodies switch through the three operations below.
    void SetState(RagdollState state) override {}
    /// Balance unpinned; weights tween to 0.
    void EnableRagDoll() override;
    /// Ignored once dead; else balance pinned and weights tween to 1.
    void DisableRagDoll() override;
    /// Only the first call counts: the ragdoll dies, then EnableRagDoll.
    void Death() override;
    /// Smooth: one tween from the current pin weight to `pinWeight` over `lerpDuration` writes both
    /// weights (replacing a running one, tied to the body's object); else both are set at once.
    virtual void SetPuppetWeight(int pinWeight, int muscleWeight, bool smooth, float lerpDuration);

    bool IsDeath() const { return _death; }

private:
    Engine::Handle<CharacterContext> _context;
    Engine::Tween::TweenHandle _puppetWeightTween;
    bool _death = false;
};

} // namespace Core::Entity::Characters
