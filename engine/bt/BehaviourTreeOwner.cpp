#include "engine/bt/BehaviourTreeOwner.h"

#include "engine/bt/TreeAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

namespace Engine::Bt {

BehaviourTreeOwner::BehaviourTreeOwner(const BehaviourTreeOwner& other)
    : Component(other), _asset(other._asset), _blackboard(other._blackboard) {}

BehaviourTreeOwner::~BehaviourTreeOwner() = default;

void BehaviourTreeOwner::Reflect(TypeBuilder<BehaviourTreeOwner>& t) {
    t.Field("tree", &BehaviourTreeOwner::_asset).Field("blackboard", &BehaviourTreeOwner::_blackboard);
}

Blackboard* BehaviourTreeOwner::GetBlackboard() const {
    if (Blackboard* b = _blackboard.Get()) return b;
    return gameObject() ? GetComponent<Blackboard>() : nullptr;
}

bool BehaviourTreeOwner::Build() {
    if (_tree) return true;
    if (!_asset) {
        Log::Error("behaviour tree owner of \"" + GetGameObject().Name() + "\" has no tree", GetGameObject().Name());
        return false;
    }
    _tree = BehaviourTree::Create(*_asset, GetGameObject(), GetBlackboard());
    return _tree != nullptr;
}

void BehaviourTreeOwner::Start() {
    _started = true;
    _active = Build();
}

void BehaviourTreeOwner::Update() {
    if (!_tree || !_active || _paused) return;
    // A finished root starts again at the next tick (a node that is not running starts afresh).
    _tree->Tick(Time::DeltaTime());
}

void BehaviourTreeOwner::Stop() {
    if (_tree) _tree->Stop();
    _active = false;
    _paused = false;
}

void BehaviourTreeOwner::Pause() {
    if (!_tree || !_active || _paused) return;
    _paused = true;
    _tree->Pause();
}

void BehaviourTreeOwner::Resume() { _paused = false; }

void BehaviourTreeOwner::Restart() {
    Stop();
    _active = Build();
}

void BehaviourTreeOwner::OnDisable() {
    // A disabled or destroyed owner leaves no task running: each running action gets OnStop(true).
    // Enabled again, it starts from the root.
    if (_tree && _active) _tree->Stop();
}

} // namespace Engine::Bt
