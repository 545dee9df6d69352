/*
 * Turns periodic physics queries into target candidates. Each scan refills one reused buffer
 * through the virtual Detect and passes it to the registered handlers; the blackboard observer
 * maps the colliders to entities, filters them by faction and gives their targets to the selector.
 * Observers register in OnEnable, and the blackboard observer's Start sets the sensor's loop
 * going. The buffer is overwritten by the next scan, so a handler must use it during the call and
 * not keep the span.
 */
#include "Scripts/Core/Entity/Ai/Sensor/ColliderSensor.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Ai/TargetFinder/AiTargetSelector.h"
#include "Scripts/Core/Entity/Characters/Adapters/BaseLifeEntityAdapter.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Core::Entity::Ai::Sensor {

using Characters::Adapters::IEntityAdapter;

ColliderDetection::ColliderDetection(const ColliderDetection& other)
    : Engine::Component(other), _scanPeriod(other._scanPeriod), _bufferCapacity(other._bufferCapacity) {}

void ColliderDetection::Awake() { EnsureBuffer(); }

void ColliderDetection::EnsureBuffer() {
    // A negative capacity counts as 0. The buffer is reallocated just when the capacity differs
    // from its size, so a changed `_bufferCapacity` takes effect at the next scan.
    const auto capacity = static_cast<std::size_t>(std::max(_bufferCapacity, 0));
    if (_buffer.size() != capacity) _buffer.assign(capacity, nullptr);
}

void ColliderDetection::Scanning() {
    StartScanLoop(_scan, _scanPeriod, DestroyToken(), [this] { Scan(); });
}

void ColliderDetection::AddListener(IColliderDetectionHandler* handler) {
    // Duplicates are not filtered: a handler added twice is told twice per scan, and
    // RemoveListener takes out one registration at a time. The list does not own its handlers, so
    // each must unregister before it is destroyed.
    if (handler) _handlers.push_back(handler);
}

void ColliderDetection::RemoveListener(IColliderDetectionHandler* handler) {
    auto it = std::find(_handlers.begin(), _handlers.end(), handler);
    if (it != _handlers.end()) _handlers.erase(it);
}

void ColliderDetection::Scan() {
    EnsureBuffer();
    // Without this, entries past the new count would still point at colliders of an earlier scan.
    std::fill(_buffer.begin(), _buffer.end(), nullptr);
    // Keeps the count within the buffer whatever Detect returns: with 4 slots, 6 becomes 4 and -1
    // becomes 0. Handlers are told of empty scans too.
    _bufferSize = std::clamp(Detect(_buffer), 0, static_cast<int>(_buffer.size()));
    OnBufferUpdate(_bufferSize, _buffer);
}

void ColliderDetection::OnBufferUpdate(int bufferSize, std::span<Engine::Collider* const> buffer) {
    // By index: a handler may unregister itself (or another) while it is told.
    for (std::size_t i = 0; i < _handlers.size(); ++i) _handlers[i]->OnBufferUpdate(buffer, bufferSize);
}

void ColliderDetection::Reflect(Engine::TypeBuilder<ColliderDetection>& b) {
    b.Field("_scanPeriod", &ColliderDetection::_scanPeriod)
        .Field("_bufferCapacity", &ColliderDetection::_bufferCapacity);
}

int OverlapDetection::Detect(std::span<Engine::Collider*> buffer) {
    const Engine::Transform* point = _detectionPoint.Get();
    const Engine::Vector3 centre = point ? point->Position() : GetTransform().Position();
    // The query writes no more than the buffer holds, so with 4 slots and 7 colliders in the
    // sphere, 3 go unseen in that scan.
    return Engine::Physics::OverlapSphereNonAlloc(centre, _radius, buffer, _layer,
                                                  _triggerInteraction
                                                      ? Engine::Physics::QueryTriggerInteraction::Collide
                                                      : Engine::Physics::QueryTriggerInteraction::Ignore);
}

void OverlapDetection::Reflect(Engine::TypeBuilder<OverlapDetection>& b) {
    b.Base<ColliderDetection>()
        .Field("_detectionPoint", &OverlapDetection::_detectionPoint)
        .Field("_radius", &OverlapDetection::_radius)
        .Field("_layer", &OverlapDetection::_layer)
        .Field("_triggerInteraction", &OverlapDetection::_triggerInteraction);
}

void ColliderDetectionObserver::OnEnable() {
    if (ColliderDetection* detection = _colliderDetection.Get()) detection->AddListener(this);
}

void ColliderDetectionObserver::OnDisable() {
    if (ColliderDetection* detection = _colliderDetection.Get()) detection->RemoveListener(this);
}

void ColliderDetectionObserver::Reflect(Engine::TypeBuilder<ColliderDetectionObserver>& b) {
    b.Field("_colliderDetection", &ColliderDetectionObserver::_colliderDetection);
}

// `_variable` is left out, so a copy looks up its own in Start.
BlackboardAiTargetObserver::BlackboardAiTargetObserver(const BlackboardAiTargetObserver& other)
    : ColliderDetectionObserver(other), _parameterName(other._parameterName), _blackboard(other._blackboard),
      _aiTargetSelector(other._aiTargetSelector), TargetFaction(other.TargetFaction) {}

void BlackboardAiTargetObserver::Start() {
    if (Engine::Bt::Blackboard* blackboard = _blackboard.Get()) _variable = blackboard->GetVariable(_parameterName);
    if (!_variable) Engine::Log::Error("Target observer: no blackboard variable " + _parameterName, Name());
    // The loop starts even when the variable is missing; OnBufferUpdate then has no held target to
    // wait for and passes on candidates at every scan.
    if (ColliderDetection* detection = _colliderDetection.Get()) detection->Scanning();
}

namespace {

/// The controller of `object` when it drives a live entity.
IEntityAdapter* LiveAdapterOf(const Engine::GameObject& object) {
    auto* adapter = object.GetComponent<IEntityAdapter>();
    // Live means that the adapter currently has an entity; health is not looked at.
    return adapter && adapter->Entity() ? adapter : nullptr;
}

} // namespace

void BlackboardAiTargetObserver::OnBufferUpdate(std::span<Engine::Collider* const> colliders, int size) {
    if (size < 1) return;
    // While a target is held, the selector gets no new candidates from this sensor.
    if (_variable && _variable->HasValue()) return;
    const int count = std::min(size, static_cast<int>(colliders.size()));
    for (int i = 0; i < count; ++i) {
        Engine::Collider* collider = colliders[static_cast<std::size_t>(i)];
        if (!collider) continue;
        IEntityAdapter* adapter = LiveAdapterOf(collider->GetGameObject());
        // A collider may sit on a child object while the adapter sits beside the rigid body, so
        // the body's object is tried second. An entity seen through two colliders reaches SetVar
        // twice.
        if (!adapter)
            if (Engine::Physics::Rigidbody* body = collider->AttachedRigidbody())
                adapter = LiveAdapterOf(body->GetGameObject());
        if (adapter) SetVar(*adapter);
    }
}

// Despite its name this does not write the blackboard variable; it offers the target to the
// selector.
void BlackboardAiTargetObserver::SetVar(IEntityAdapter& adapter) {
    LifeEntity* entity = adapter.Entity();
    if (!entity || !Matches(entity->Faction, TargetFaction)) return;
    std::shared_ptr<IAiTarget> target;
    if (!entity->TryGetAiTarget(target) || !target) return;
    if (TargetFinder::AiTargetSelector* selector = _aiTargetSelector.Get()) selector->AddTarget(target);
}

void BlackboardAiTargetObserver::Reflect(Engine::TypeBuilder<BlackboardAiTargetObserver>& b) {
    b.Base<ColliderDetectionObserver>()
        .Field("_parameterName", &BlackboardAiTargetObserver::_parameterName)
        .Field("_blackboard", &BlackboardAiTargetObserver::_blackboard)
        .Field("_aiTargetSelector", &BlackboardAiTargetObserver::_aiTargetSelector)
        .Field("TargetFaction", &BlackboardAiTargetObserver::TargetFaction);
}

} // namespace Core::Entity::Ai::Sensor
