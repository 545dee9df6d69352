/*
 * Runs a three-state balance machine for the ActiveRagdoll on the same object, steering it through
 * its PinWeight and MuscleWeight. A physics step measures muscle error while pinned, hips speed
 * while fallen, or blend progress while rising. LoseBalance and StartGetUp make the transitions
 * and raise the events, whether a step or an outside caller triggers them.
 */
#include "engine/ragdoll/BalanceBehaviour.h"

#include "engine/core/Time.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/ProceduralLegs.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Ragdoll {

BalanceBehaviour::BalanceBehaviour(const BalanceBehaviour& other)
    : Component(other), KnockOutDistance(other.KnockOutDistance), UnpinnedMuscleWeight(other.UnpinnedMuscleWeight),
      RestSpeed(other.RestSpeed), RestTime(other.RestTime), GetUpTime(other.GetUpTime), CanGetUp(other.CanGetUp) {}

void BalanceBehaviour::Reflect(TypeBuilder<BalanceBehaviour>& b) {
    b.Field("KnockOutDistance", &BalanceBehaviour::KnockOutDistance);
    b.Field("UnpinnedMuscleWeight", &BalanceBehaviour::UnpinnedMuscleWeight);
    b.Field("RestSpeed", &BalanceBehaviour::RestSpeed);
    b.Field("RestTime", &BalanceBehaviour::RestTime);
    b.Field("GetUpTime", &BalanceBehaviour::GetUpTime);
    b.Field("CanGetUp", &BalanceBehaviour::CanGetUp);
}

void BalanceBehaviour::LoseBalance() {
    // A second call while unpinned raises no second event and leaves the rest timer running.
    if (_state == BalanceState::Unpinned) return;
    if (auto* ragdoll = GetComponent<ActiveRagdoll>()) {
        ragdoll->PinWeight = 0;
        ragdoll->MuscleWeight = UnpinnedMuscleWeight;
    }
    // The state changes before the event goes out, so a subscriber that reads State() already sees
    // Unpinned.
    _state = BalanceState::Unpinned;
    _restTimer = 0;
    _loseBalance->OnNext(Rx::Unit{});
}

void BalanceBehaviour::SetState(BalanceState state) {
    if (state == BalanceState::GetUp) {
        if (auto* ragdoll = GetComponent<ActiveRagdoll>()) StartGetUp(*ragdoll);
        return;
    }
    _state = state;
    _restTimer = 0;
    // A forced Puppet may start far from its target, and an armed check would knock it straight
    // down again.
    _armed = state != BalanceState::Puppet;
}

void BalanceBehaviour::StartGetUp(ActiveRagdoll& ragdoll) {
    Physics::Rigidbody* hips = ragdoll.Muscles.empty() ? nullptr : ragdoll.Muscles[0].Body.Get();
    Transform* root = ragdoll.TargetRoot.Get();
    // Without a hips body the state, the weights and the events all stay untouched.
    if (!hips) return;
    // Get up where the body lies: the target root moves under the hips, keeping its height and heading.
    if (root) {
        const Vector3 p = hips->Position();
        root->SetPosition({p.x, root->Position().y, p.z});
        // Planted feet are world positions from the old spot, so they are taken again once the
        // root has moved.
        if (auto* legs = GetComponent<ProceduralLegs>()) legs->Replant();
    }
    // The sign of the hips' forward axis along world up decides: negative is face down, and
    // exactly 0 counts as supine.
    const bool prone = glm::dot(hips->Rotation() * Math::Forward, Math::Up) < 0;
    _state = BalanceState::GetUp;
    _getUpTimer = 0;
    ragdoll.PinWeight = 0;
    ragdoll.MuscleWeight = 1;
    (prone ? _getUpProne : _getUpSupine)->OnNext(Rx::Unit{});
}

void BalanceBehaviour::FixedUpdate() {
    ActiveRagdoll* ragdoll = GetComponent<ActiveRagdoll>();
    if (!ragdoll || !ragdoll->IsAlive() || ragdoll->Muscles.empty()) return;
    const float dt = Time::FixedDeltaTime();
    switch (_state) {
    case BalanceState::Puppet: {
        bool allNear = true;
        for (int i = 0; i < static_cast<int>(ragdoll->Muscles.size()); ++i) {
            if (ragdoll->IsSevered(i)) continue;
            const Muscle& m = ragdoll->Muscles[static_cast<std::size_t>(i)];
            Physics::Rigidbody* body = m.Body.Get();
            Transform* target = m.Target.Get();
            if (!body || !target) continue;
            const float error = glm::distance(body->Position(), target->Position());
            // With the default 0.3, arming needs the checked muscles within 0.15; an error of 0.2
            // neither arms nor knocks out.
            if (error > 0.5f * KnockOutDistance) allNear = false;
            if (error <= KnockOutDistance) continue;
            if (_armed) {
                LoseBalance();
                return;
            }
        }
        if (allNear) _armed = true;
        break;
    }
    case BalanceState::Unpinned: {
        Physics::Rigidbody* hips = ragdoll->Muscles[0].Body.Get();
        if (!hips) return;
        // One step at or above RestSpeed clears the timer, so the rest has to be unbroken.
        _restTimer = glm::length(hips->Velocity()) < RestSpeed ? _restTimer + dt : 0;
        if (CanGetUp && _restTimer >= RestTime) StartGetUp(*ragdoll);
        break;
    }
    case BalanceState::GetUp: {
        _getUpTimer += dt;
        const float t = GetUpTime > 0 ? Math::Clamp01(_getUpTimer / GetUpTime) : 1.0f;
        // Smoothstep: flat at both ends, so the pins take hold and settle without a jerk; t = 0.25
        // gives about 0.156, t = 0.5 gives 0.5.
        ragdoll->PinWeight = t * t * (3 - 2 * t);
        if (t >= 1) {
            ragdoll->PinWeight = 1;
            _state = BalanceState::Puppet;
        }
        break;
    }
    }
}

} // namespace Engine::Ragdoll
