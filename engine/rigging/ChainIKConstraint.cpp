/*
 * Bends a chain of bones so that its tip reaches a target, using forward and backward reaching
 * (FABRIK). Chain collects the transforms from root to tip, and DrivenBones reports those that
 * Solve will rotate. Solve works on copied positions first and only then turns the bones, so bone
 * lengths are kept. Only the target's position matters; its rotation is not read.
 */
#include "engine/rigging/ChainIKConstraint.h"

#include "engine/core/Log.h"
#include "engine/rigging/RigMath.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine::Rigging {

void ChainIKConstraint::Reflect(TypeBuilder<ChainIKConstraint>& t) {
    t.Base<RigConstraint>()
        .Field("root", &ChainIKConstraint::_root)
        .Field("tip", &ChainIKConstraint::_tip)
        .Field("target", &ChainIKConstraint::_target)
        .Field("maxIterations", &ChainIKConstraint::_maxIterations)
        .Field("tolerance", &ChainIKConstraint::_tolerance);
}

// Climbs from the tip through the parents and reverses the result, so the root comes first. The
// list is empty when an end is unset, both ends are the same, or the root is never met.
std::vector<Transform*> ChainIKConstraint::Chain() const {
    Transform* root = _root.Get();
    Transform* tip = _tip.Get();
    if (!root || !tip || root == tip) return {};
    std::vector<Transform*> chain;
    for (Transform* t = tip; t; t = t->Parent()) {
        chain.push_back(t);
        if (t == root) {
            std::reverse(chain.begin(), chain.end());
            return chain;
        }
    }
    return {};
}

std::vector<Transform*> ChainIKConstraint::DrivenBones() const {
    if (!_target) return {};
    std::vector<Transform*> chain = Chain();
    // _reported limits the error to one log entry per constraint, however often this is called.
    if (chain.empty() && _root && _tip && !_reported) {
        _reported = true;
        Log::Error("ChainIKConstraint: the root is not an ancestor of the tip",
                   gameObject() ? gameObject()->Name() : std::string());
    }
    if (!chain.empty()) chain.pop_back(); // the tip only moves with its parent
    return chain;
}

void ChainIKConstraint::Solve() {
    const Transform* target = _target.Get();
    const std::vector<Transform*> chain = Chain();
    if (!target || chain.size() < 2) return;

    const std::size_t n = chain.size();
    std::vector<Vector3> p(n);
    std::vector<float> len(n - 1);
    for (std::size_t i = 0; i < n; ++i) p[i] = chain[i]->Position();
    float total = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) total += len[i] = Math::Distance(p[i], p[i + 1]);
    // With all joints in one place there is no direction to turn towards.
    if (total < 1e-6f) return;

    const Vector3 goal = target->Position();
    const Vector3 base = p[0];
    // The goal cannot coincide with the base here, as total is above zero, so the direction is
    // defined. Lengths 2 and 1 with a goal 5 away put the joints 2 and 3 along the line.
    if (Math::Distance(base, goal) >= total) {
        // Out of reach: lay the chain straight towards the goal.
        const Vector3 dir = Math::Normalize(goal - base);
        for (std::size_t i = 0; i + 1 < n; ++i) p[i + 1] = p[i] + dir * len[i];
    } else {
        for (int iter = 0; iter < std::max(_maxIterations, 1); ++iter) {
            if (Math::Distance(p[n - 1], goal) <= _tolerance) break;
            // Backward pass from the goal, then forward from the fixed root.
            p[n - 1] = goal;
            // The index is unsigned, so it is tested before being decremented; the body runs from
            // n - 2 down to 0.
            for (std::size_t i = n - 1; i-- > 0;) {
                const Vector3 d = Math::Normalize(p[i] - p[i + 1]);
                // Joints on the same spot give no direction, so up stands in to keep the bone's
                // length.
                p[i] = p[i + 1] + (d == Vector3(0) ? Math::Up : d) * len[i];
            }
            // The backward pass has pulled the root away. Putting it back and rebuilding the
            // lengths can move the tip off the goal again, hence the repeated passes.
            p[0] = base;
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const Vector3 d = Math::Normalize(p[i + 1] - p[i]);
                p[i + 1] = p[i] + (d == Vector3(0) ? Math::Up : d) * len[i];
            }
        }
    }

    // Turn each bone, parent first, so its child lands on the solved position.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Read afresh for each bone, because turning a parent has already moved its children. The
        // loop ends before the tip, whose own rotation is never set.
        const Vector3 from = chain[i]->Position();
        const Quaternion turn = FromToRotation(chain[i + 1]->Position() - from, p[i + 1] - from);
        chain[i]->SetRotation(glm::normalize(turn * chain[i]->Rotation()));
    }
}

} // namespace Engine::Rigging
