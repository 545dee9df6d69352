/*
 * Picks a visible head as the AI's target. Each scan of the base sensor delivers the collection of
 * heads; those that pass the life, range, angle and line-of-sight tests are offered to the
 * blackboard variable, which takes one when it holds no active target. OnInit looks the variable
 * up before it starts the scan.
 */
#include "Scripts/Core/Entity/Ai/Sensor/RepositorySensor.h"

#include "Scripts/Core/Entity/Ai/IAiTarget.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"

#include "engine/core/Log.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

namespace Core::Entity::Ai::Sensor {

CharacterAiAdapterRepSensor::CharacterAiAdapterRepSensor(const CharacterAiAdapterRepSensor& other)
    : AbstractRepositorySensor(other), _parameterName(other._parameterName), _blackboard(other._blackboard),
      maxDistance(other.maxDistance), envMask(other.envMask), awarnessDistance(other.awarnessDistance),
      viewAngle(other.viewAngle), offset(other.offset) {}

void CharacterAiAdapterRepSensor::OnInit() {
    if (Engine::Bt::Blackboard* blackboard = _blackboard.Get()) _variable = blackboard->GetVariable(_parameterName);
    if (!_variable) Engine::Log::Error("Head sensor: no blackboard variable " + _parameterName, Name());
    Scanning();
}

void CharacterAiAdapterRepSensor::OnBufferUpdate(Repository::EntityCollection<Head::HeadContext>& heads) {
    // Heads are tried in collection order, not by distance, so an active target set early in the
    // loop is kept even if a nearer head follows.
    for (Head::HeadContext* head : heads)
        if (head && ValidateContext(*head)) SetTarget(*head);
}

bool CharacterAiAdapterRepSensor::ValidateContext(Head::HeadContext& head) const {
    if (head.Health().IsDeath()) return false;
    const Engine::Transform* look = head.LookAtTransform();
    if (!look) return false;
    const Engine::Vector3 sensor = GetTransform().Position();
    const Engine::Vector3 seen = look->Position();
    const float distance = Engine::Math::Distance(sensor, seen);
    // With awareness 3, maximum 10 and angle 60, a head 2 away is noticed even from behind, one 8
    // away must lie within 60 degrees of forward to either side, and one 12 away is ignored.
    if (distance > awarnessDistance) {
        if (distance > maxDistance) return false;
        if (Engine::Math::Angle(GetTransform().Forward(), seen - sensor) > viewAngle) return false;
    }
    Engine::Physics::RaycastHit wall;
    // Comes last, so heads rejected by the simpler tests cost no physics query. `offset` shifts
    // both ends alike, and a hit on `envMask` hides the head; the hit data itself is not used.
    return !Engine::Physics::Linecast(sensor + offset, seen + offset, wall, envMask);
}

void CharacterAiAdapterRepSensor::SetTarget(Head::HeadContext& head) {
    std::shared_ptr<IAiTarget> target;
    if (!head.TryGetAiTarget(target) || !target || !_variable) return;
    const auto held = _variable->Get<std::shared_ptr<IAiTarget>>();
    // An inactive target is replaced directly, without waiting for the variable to be cleared.
    if (!held || !held->IsActive()) _variable->Set(target);
}

void CharacterAiAdapterRepSensor::Reflect(Engine::TypeBuilder<CharacterAiAdapterRepSensor>& b) {
    b.Base<AbstractRepositorySensor<Head::HeadContext>>()
        .Field("_parameterName", &CharacterAiAdapterRepSensor::_parameterName)
        .Field("_blackboard", &CharacterAiAdapterRepSensor::_blackboard)
        .Field("maxDistance", &CharacterAiAdapterRepSensor::maxDistance)
        .Field("envMask", &CharacterAiAdapterRepSensor::envMask)
        .Field("awarnessDistance", &CharacterAiAdapterRepSensor::awarnessDistance)
        .Field("viewAngle", &CharacterAiAdapterRepSensor::viewAngle)
        .Field("offset", &CharacterAiAdapterRepSensor::offset);
}

} // namespace Core::Entity::Ai::Sensor
