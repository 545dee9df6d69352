#pragma once
// A named, weighted group of constraints: every RigConstraint on its object and its descendants.
#include "engine/rigging/RigConstraint.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/TweenHandle.h"

#include <string>
#include <vector>

namespace Engine::Rigging {

/// Content form ("Rig"): {"name": "aim", "weight": 1}. Without a name the rig answers to its object's name.
class Rig : public Component {
public:
    static void Reflect(TypeBuilder<Rig>& t);

    const std::string& RigName() const;
    void SetRigName(std::string name) { _rigName = std::move(name); }
    /// Scales every constraint of the rig, 0 to 1.
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = Math::Clamp01(weight); }

    /// Tweens the weight from its value when the delay ends to `end` over `duration` seconds of game time
    /// (the tween library's default ease); nothing is written during the delay. Killed with the object.
    Tween::TweenHandle TweenWeight(float end, float duration, float delay = 0);

    /// The enabled constraints in active objects of the rig's subtree, in tree order.
    std::vector<RigConstraint*> Constraints() const;
    /// Applies every constraint in order, scaled by the weight; does nothing at weight 0.
    void Evaluate();

private:
    std::string _rigName;
    float _weight = 1;
};

} // namespace Engine::Rigging
