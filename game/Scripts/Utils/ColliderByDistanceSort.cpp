/*
 * Compares two colliders key by key and returns at the first key that differs.
 */
#include "Scripts/Utils/ColliderByDistanceSort.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Utils {
namespace {

template <class T>
int Order(const T& a, const T& b) {
    // Needs only a less-than, so it serves floats and bools alike; false comes before true.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int ColliderByDistanceSort::Compare(const Engine::Collider* x, const Engine::Collider* y) const {
    if (x == y) return 0;
    // Null sorts after a real collider; two nulls were already found equal above.
    if (!x) return 1;
    if (!y) return -1;
    const float dx = Engine::Math::Distance(_pos, x->GetTransform().Position());
    const float dy = Engine::Math::Distance(_pos, y->GetTransform().Position());
    if (int c = Order(dx, dy)) return c;
    // String compare may return any magnitude, so only its sign is kept.
    if (int c = x->GetGameObject().Name().compare(y->GetGameObject().Name())) return c < 0 ? -1 : 1;
    if (int c = x->GetGameObject().Tag().compare(y->GetGameObject().Tag())) return c < 0 ? -1 : 1;
    if (int c = Order(x->Enabled(), y->Enabled())) return c;
    return Order(x->IsTrigger(), y->IsTrigger());
}

} // namespace Utils
