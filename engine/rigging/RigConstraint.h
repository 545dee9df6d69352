#pragma once
// Base of the weighted constraints a rig holds: each bends bones of the animated pose.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace Engine::Rigging {

/// A constraint of the rig it lies under. Constraints only turn bones (local rotations); positions
/// and bone lengths stay as the animator left them.
class RigConstraint : public Component {
public:
    static void Reflect(TypeBuilder<RigConstraint>& t);

    /// How much of the solved pose replaces the animated one, 0 to 1.
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = Math::Clamp01(weight); }

    /// Solves on the current pose and blends the result in by Weight() × `rigWeight`; a product of 0
    /// leaves every bone untouched.
    void Apply(float rigWeight);

    /// The bones this constraint turns (live ones only), in the order it solves them.
    virtual std::vector<Transform*> DrivenBones() const = 0;

protected:
    /// Turns the driven bones fully to the solution.
    virtual void Solve() = 0;

private:
    float _weight = 1;
};

} // namespace Engine::Rigging
