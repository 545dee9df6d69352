#pragma once
// Orders colliders by distance from a reference point, then by their properties, so a sort of the
// same set always gives the same order.
#include "engine/core/Math.h"

namespace Engine {
class Collider;
}

namespace Utils {

class ColliderByDistanceSort {
public:
    /// The reference point distances are measured from.
    void SetPos(const Engine::Vector3& pos) { _pos = pos; }
    /// Below 0 when x comes first. Compares, stopping at the first difference: the distance from the
    /// point to each collider's transform position, the object names, tags, enabled (false first),
    /// trigger (false first). The engine's colliders carry none of the further properties that would
    /// break remaining ties, so those compare equal.
    int Compare(const Engine::Collider* x, const Engine::Collider* y) const;
    /// Strict-weak-order form for std::sort.
    bool operator()(const Engine::Collider* x, const Engine::Collider* y) const { return Compare(x, y) < 0; }

private:
    Engine::Vector3 _pos{0};
};

} // namespace Utils
