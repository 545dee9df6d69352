#pragma once
// Puts a body's rigs back to the weights they had at creation, or switches them all off, a frame at a
// time at the end of the frame, for as long as the first rig disagrees.
#include "engine/async/Task.h"
#include "engine/rigging/Rig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <vector>

namespace Core::Factory {

class RigController : public Engine::Component {
public:
    /// How far the first rig may be from its remembered weight and still count as in place.
    static constexpr float WEIGHT_TOLERANCE = 0.01f;

    RigController() = default;
    /// Copies the designer links; the remembered weights are taken by each instance at creation.
    RigController(const RigController& other)
        : Engine::Component(other), AimTarget(other.AimTarget), _rigs(other._rigs) {}

    /// Remembers each rig's weight.
    void Awake() override;
    /// Sets every rig back to its remembered weight at the end of the frame, while the first rig is off it.
    void EnableRig();
    /// Sets every rig's weight to 0 at the end of the frame, while the first rig is not at 0.
    void DisableRig();

    Engine::Handle<Engine::Transform> AimTarget;

    static void Reflect(Engine::TypeBuilder<RigController>& b);

private:
    Engine::Async::Task<void> RestoreWeights();
    Engine::Async::Task<void> ClearWeights();
    /// The first rig's weight, or nullopt when there is no first rig.
    std::optional<float> FirstWeight() const;
    void SetWeights(bool remembered);

    std::vector<Engine::Handle<Engine::Rigging::Rig>> _rigs;
    std::vector<float> _baseWeight;
};

} // namespace Core::Factory
