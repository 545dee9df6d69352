#include "engine/rigging/RigConstraint.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Transform.h"

namespace Engine::Rigging {

void RigConstraint::Reflect(TypeBuilder<RigConstraint>& t) { t.Field("weight", &RigConstraint::_weight); }

void RigConstraint::Apply(float rigWeight) {
    const float w = Math::Clamp01(_weight) * Math::Clamp01(rigWeight);
    if (w <= 0) return;
    const std::vector<Transform*> bones = DrivenBones();
    if (bones.empty()) return;
    std::vector<Quaternion> before;
    before.reserve(bones.size());
    for (Transform* b : bones) before.push_back(b->LocalRotation());
    Solve();
    if (w >= 1) return;
    // Blend every bone's local rotation, parent to child, so the result stays a valid pose.
    for (std::size_t i = 0; i < bones.size(); ++i)
        bones[i]->SetLocalRotation(glm::normalize(glm::slerp(before[i], bones[i]->LocalRotation(), w)));
}

} // namespace Engine::Rigging
