/*
 * Sorts colliders placed around the origin with ColliderByDistanceSort and checks the order in
 * which its tie-breakers apply.
 */
#include "Scripts/Utils/ColliderByDistanceSort.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;

namespace {

class ColliderByDistanceSortTest : public EngineTest {
protected:
    static Collider* At(const std::string& name, Vector3 pos, bool trigger = false, bool enabled = true) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        auto* c = go->AddComponent<Physics::SphereCollider>();
        c->SetIsTrigger(trigger);
        c->SetEnabled(enabled);
        return c;
    }
};

TEST_F(ColliderByDistanceSortTest, NearestFirstThenNameThenEnabledAndTriggerFalseFirst) {
    // Only this one is 5 units away. The other four are exactly 1 unit from the origin, so
    // distance ties and the name, then the enabled and trigger flags, must decide.
    auto* far = At("a", {5, 0, 0});
    auto* nearB = At("b", {1, 0, 0});
    auto* nearA = At("a", {0, 1, 0});
    auto* nearATrigger = At("a", {0, 0, 1}, true);
    auto* nearADisabled = At("a", {0, -1, 0}, false, false);
    std::vector<Collider*> list{far, nearB, nearATrigger, nearA, nearADisabled};
    Utils::ColliderByDistanceSort sort;
    sort.SetPos({0, 0, 0});
    std::sort(list.begin(), list.end(), sort);
    EXPECT_EQ(list, (std::vector<Collider*>{nearADisabled, nearA, nearATrigger, nearB, far}));
    // An element has to compare equal to itself, or std::sort would be given an invalid ordering.
    EXPECT_EQ(sort.Compare(nearA, nearA), 0);
}

} // namespace
