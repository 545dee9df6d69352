/*
 * Keeps the enabled builders in a registry held by the current EngineContext and runs their rigs
 * from one hook in the animation phase. Evaluate() first undoes its earlier turns on bones that
 * nothing has rewritten, then records driven bones before each constraint is applied, and finally
 * notes the rotations the rigs left. That cache lasts until the next Evaluate(), which uses it to
 * tell a freshly animated bone from a leftover one.
 */
#include "engine/rigging/RigBuilder.h"

#include "engine/core/EngineContext.h"
#include "engine/core/PhaseHooks.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>

namespace Engine::Rigging {
namespace {

struct RegistrySlot {
    std::vector<RigBuilder*> value;
};

std::vector<RigBuilder*>& Registry() { return EngineContext::Current().Get<RegistrySlot>().value; }

/// The id of the update hook; 0 or a removed id until it is (re)installed.
struct HookIdSlot {
    int value = 0;
};

int& HookId() { return EngineContext::Current().Get<HookIdSlot>().value; }

} // namespace

void RigLayer::Reflect(TypeBuilder<RigLayer>& t) { t.Field("rig", &RigLayer::Rig).Field("active", &RigLayer::Active); }

void RigBuilder::Reflect(TypeBuilder<RigBuilder>& t) { t.Field("layers", &RigBuilder::_layers); }

// _cache and _registered keep their defaults: the copy is not in the registry yet, and must not
// restore bones from poses the other builder recorded.
RigBuilder::RigBuilder(const RigBuilder& other) : Component(other), _layers(other._layers) {}

RigBuilder::~RigBuilder() { Unregister(); }

void RigBuilder::OnEnable() {
    EnsureHook();
    if (_registered) return;
    _registered = true;
    Registry().push_back(this);
}

void RigBuilder::OnDisable() { Unregister(); }

void RigBuilder::Unregister() {
    // Both OnDisable and the destructor come here, so the flag makes a second call do nothing.
    if (!_registered) return;
    _registered = false;
    std::erase(Registry(), this);
}

void RigBuilder::EnsureHook() {
    PhaseHooks::EnsureAdded(
        HookId(), Schedule::At(FramePhase::Animation, Runner::Rigs), [] { EvaluateAll(); }, "RigBuilder");
}

const std::vector<RigBuilder*>& RigBuilder::Active() { return Registry(); }

void RigBuilder::EvaluateAll() {
    // Walk a copy: a builder switched off by a later hook's effects must not shift this walk.
    const std::vector<RigBuilder*> builders = Registry();
    for (RigBuilder* b : builders)
        if (!b->IsDestroyRequested() && b->IsActiveAndEnabled()) b->Evaluate();
}

std::vector<Rig*> RigBuilder::Rigs() const {
    std::vector<Rig*> out;
    if (_layers.empty()) {
        if (gameObject())
            for (Rig* r : gameObject()->GetComponentsInChildren<Rig>()) out.push_back(r);
        return out;
    }
    for (const RigLayer& layer : _layers)
        if (Rig* r = layer.Rig.Get(); r && layer.Active) out.push_back(r);
    return out;
}

Rig* RigBuilder::FindRig(const std::string& name) const {
    for (Rig* r : Rigs())
        if (r->RigName() == name) return r;
    return nullptr;
}

void RigBuilder::RestoreUnwrittenBones() {
    // A bone left at 30 degrees that still reads exactly so goes back to its recorded pose, say
    // 10; if it now reads 12, the newer write stands.
    for (const CachedBone& c : _cache)
        if (Transform* t = c.Bone.Get(); t && t->LocalRotation() == c.Written) t->SetLocalRotation(c.Animated);
    _cache.clear();
}

void RigBuilder::Remember(Transform* bone) {
    // The first record wins: when two constraints turn the same bone, the second would otherwise
    // store an already turned pose as the animated one.
    for (const CachedBone& c : _cache)
        if (c.Bone == bone) return;
    _cache.push_back({bone, bone->LocalRotation(), bone->LocalRotation()});
}

void RigBuilder::Evaluate() {
    RestoreUnwrittenBones();
    for (Rig* rig : Rigs()) {
        if (!rig->IsActiveAndEnabled() || rig->Weight() <= 0) continue;
        for (RigConstraint* c : rig->Constraints()) {
            if (c->Weight() <= 0) continue;
            for (Transform* bone : c->DrivenBones()) Remember(bone);
            c->Apply(rig->Weight());
        }
    }
    // Read only after the last constraint, because a later one may turn a bone again and an
    // earlier reading would no longer match.
    for (CachedBone& c : _cache)
        if (Transform* t = c.Bone.Get()) c.Written = t->LocalRotation();
}

} // namespace Engine::Rigging
