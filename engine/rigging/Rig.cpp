/*
 * Gathers the enabled constraints below the rig's object and applies them with the rig's weight,
 * which can be set directly or moved by a tween.
 */
#include "engine/rigging/Rig.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Engine::Rigging {

void Rig::Reflect(TypeBuilder<Rig>& t) { t.Field("name", &Rig::_rigName).Field("weight", &Rig::_weight); }

const std::string& Rig::RigName() const {
    if (!_rigName.empty() || !gameObject()) return _rigName;
    return gameObject()->Name();
}

Tween::TweenHandle Rig::TweenWeight(float end, float duration, float delay) {
    if (!Tween::Tweens::IsInitialized()) Tween::Tweens::Init();
    // The tween's callbacks can outlive the rig, so they hold a handle and test it on each call
    // instead of capturing `this`.
    Handle<Rig> self(this);
    auto handle = Tween::Tweens::To([self] { return self ? self->Weight() : 0.0f; },
                                    [self](float w) {
                                        if (self) self->SetWeight(w);
                                    },
                                    Math::Clamp01(end), duration);
    handle.SetDelay(delay);
    if (gameObject()) handle.SetLink(DestroyToken());
    return handle;
}

std::vector<RigConstraint*> Rig::Constraints() const {
    std::vector<RigConstraint*> out;
    if (!gameObject()) return out;
    for (RigConstraint* c : gameObject()->GetComponentsInChildren<RigConstraint>())
        if (c->Enabled()) out.push_back(c);
    return out;
}

void Rig::Evaluate() {
    // RigBuilder does not come through here: it walks Constraints() itself, so that it can record
    // each bone before Apply turns it.
    if (_weight <= 0) return;
    for (RigConstraint* c : Constraints()) c->Apply(_weight);
}

} // namespace Engine::Rigging
