/*
 * Switches a set of animation rigs between their remembered weights and zero. Awake records the
 * weights, and the two public switches start coroutines that write all rigs at the end of a frame
 * and repeat until the first rig reads as wanted. Awake must come first, because restoring reads
 * the recorded list.
 */
#include "Scripts/Core/Factory/RigController.h"

#include "engine/async/Waits.h"
#include "engine/scene/FieldTraits.h"

#include <cmath>

namespace Core::Factory {

void RigController::Awake() {
    _baseWeight.clear();
    // A missing rig still gets an entry of 0, which keeps _baseWeight[i] matched to _rigs[i].
    for (const auto& rig : _rigs) _baseWeight.push_back(rig ? rig->Weight() : 0.0f);
}

void RigController::EnableRig() { RestoreWeights().Forget(); }

void RigController::DisableRig() { ClearWeights().Forget(); }

std::optional<float> RigController::FirstWeight() const {
    if (_rigs.empty() || !_rigs.front()) return std::nullopt;
    return _rigs.front()->Weight();
}

void RigController::SetWeights(bool remembered) {
    for (std::size_t i = 0; i < _rigs.size(); ++i)
        if (Engine::Rigging::Rig* rig = _rigs[i].Get()) rig->SetWeight(remembered ? _baseWeight[i] : 0.0f);
}

Engine::Async::Task<void> RigController::RestoreWeights() {
    const Engine::CancellationToken token = DestroyToken();
    // With a remembered 0.8 and a current 0, the gap of 0.8 exceeds 0.01 and the weights are
    // written; once the rig reads 0.8 the loop ends. Without a first rig nothing is written.
    for (auto weight = FirstWeight(); weight && std::abs(*weight - _baseWeight.front()) > WEIGHT_TOLERANCE;
         weight = FirstWeight()) {
        co_await Engine::Async::WaitForEndOfFrame(token);
        SetWeights(true);
    }
}

Engine::Async::Task<void> RigController::ClearWeights() {
    const Engine::CancellationToken token = DestroyToken();
    for (auto weight = FirstWeight(); weight && *weight != 0.0f; weight = FirstWeight()) {
        co_await Engine::Async::WaitForEndOfFrame(token);
        SetWeights(false);
    }
}

void RigController::Reflect(Engine::TypeBuilder<RigController>& b) {
    b.Field("AimTarget", &RigController::AimTarget).Field("_rigs", &RigController::_rigs);
}

} // namespace Core::Factory
