/*
 * Exercises the two forms of the pool against real scene objects: one without data, and one that
 * carries a data value and counts the copies handed out. The fixture builds a template component
 * and an empty holder object, and each test makes its own pool over them, so the holder's child
 * count tells how many copies exist. Rent, Return, Prewarm and Dispose are then judged by the
 * stored count, the active count and the copies' active state. Some tests destroy objects between
 * pool calls, which is why copies are kept in handles that can still be examined afterwards.
 */
#include "Scripts/Utils/ParamPool.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistration.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::SceneManager;

class PooledMarker : public Engine::Component {
public:
    int Value = 0;
    static void Reflect(Engine::TypeBuilder<PooledMarker>& b) { b.Field("Value", &PooledMarker::Value); }
};

struct MarkerData {
    std::string Key;
};

class ParamPoolTest : public EngineTest {
protected:
    void SetUp() override {
        // Static because the fixture is built anew for each test, while the component type is
        // registered once for the whole run.
        static bool registered = false;
        if (!registered) Engine::TypeRegistry::RegisterComponent<PooledMarker>("TestPooledMarker");
        registered = true;
        auto* go = GameObject::Create("Marker");
        templateMarker = go->AddComponent<PooledMarker>();
        // Differs from the default 0, so a copy that reads 7 must have taken its value from the
        // template.
        templateMarker->Value = 7;
        holder = GameObject::Create("Holder");
    }

    int HolderChildren() const { return holder->GetTransform().ChildCount(); }

    PooledMarker* templateMarker = nullptr;
    GameObject* holder = nullptr;
};

using SimplePool = Utils::ParamPool<PooledMarker>;
using DataPool = Utils::ParamPool<PooledMarker, MarkerData>;

TEST_F(ParamPoolTest, FreshCopyLivesUnderTheHolderWithTheTemplatesName) {
    SimplePool pool(templateMarker, holder->transform());
    Handle<PooledMarker> copy = pool.Rent();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), templateMarker);
    EXPECT_EQ(copy->GetGameObject().Name(), "Marker");
    EXPECT_EQ(copy->GetTransform().Parent(), holder->transform());
    EXPECT_EQ(copy->Value, 7);
    EXPECT_TRUE(copy->GetGameObject().ActiveSelf());
}

TEST_F(ParamPoolTest, ReturnDeactivatesAndRentReactivatesTheSameCopy) {
    SimplePool pool(templateMarker, holder->transform());
    Handle<PooledMarker> copy = pool.Rent();
    pool.Return(copy);
    EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
    // Count covers the copies lying in the store, not those handed out.
    EXPECT_EQ(pool.Count(), 1u);

    Handle<PooledMarker> again = pool.Rent();
    EXPECT_EQ(again, copy);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    // Still one child: the second Rent took the stored copy and made no new one.
    EXPECT_EQ(HolderChildren(), 1);
}

TEST_F(ParamPoolTest, PrewarmStoresInactiveCopiesAndDisposeLeavesThemUnderTheHolder) {
    SimplePool pool(templateMarker, holder->transform());
    pool.Prewarm(3);
    EXPECT_EQ(pool.Count(), 3u);
    // Stops the test here on a wrong count, since the loop below would pass without checking
    // anything if there were no children.
    ASSERT_EQ(HolderChildren(), 3);
    for (auto* child : holder->GetTransform().Children()) {
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
        EXPECT_EQ(child->GetGameObject().Name(), "Marker");
    }
    pool.Dispose();
    EXPECT_EQ(pool.Count(), 0u);
    // Dispose forgets the stored copies but does not destroy their objects.
    EXPECT_EQ(HolderChildren(), 3);
}

TEST_F(ParamPoolTest, RentPassesOverStoredCopiesThatWereDestroyed) {
    SimplePool pool(templateMarker, holder->transform());
    pool.Prewarm(2);
    SceneManager::DestroyImmediate(holder->GetTransform().GetChild(0)->gameObject());
    // With the first child gone, the other prewarmed copy has moved to index 0.
    Handle<PooledMarker> survivor = holder->GetTransform().GetChild(0)->gameObject()->GetComponent<PooledMarker>();

    EXPECT_EQ(pool.Rent(), survivor);
    // The store held one dead and one live copy, and both are used up, so this call has to create
    // one. Children: 2 - 1 + 1 = 2.
    Handle<PooledMarker> fresh = pool.Rent();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, survivor);
    EXPECT_EQ(HolderChildren(), 2);
}

TEST_F(ParamPoolTest, ReturningAnEmptyOrDestroyedCopyIsAnArgumentError) {
    SimplePool pool(templateMarker, holder->transform());
    EXPECT_THROW(pool.Return(Handle<PooledMarker>()), Engine::ArgumentNullException);
    Handle<PooledMarker> copy = pool.Rent();
    SceneManager::DestroyImmediate(copy->gameObject());
    // The handle is not empty here, but its target is dead, and Return treats both alike.
    EXPECT_THROW(pool.Return(copy), Engine::ArgumentNullException);
    // Neither failed Return put anything into the store.
    EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(ParamPoolTest, RentAfterTheTemplateIsDestroyedFailsInsteadOfCrashing) {
    SimplePool pool(templateMarker, holder->transform());
    SceneManager::DestroyImmediate(templateMarker->gameObject());
    // The store is empty, so Rent must copy the template, which no longer exists.
    EXPECT_THROW(pool.Rent(), Engine::NullReferenceException);
}

TEST_F(ParamPoolTest, DataPoolCountsCopiesHandedOut) {
    DataPool pool(templateMarker, MarkerData{"spark"}, holder->transform(), 10);
    EXPECT_EQ(pool.Data.Key, "spark");
    pool.Prewarm(5);
    // Prewarmed copies are stored, not handed out, so they do not count as active.
    EXPECT_EQ(pool.CountActive, 0);
    std::vector<Handle<PooledMarker>> rented;
    for (int i = 0; i < 3; ++i) rented.push_back(pool.Rent());
    EXPECT_EQ(pool.CountActive, 3);
    pool.Return(rented.back());
    EXPECT_EQ(pool.CountActive, 2);
    EXPECT_EQ(HolderChildren(), 5) << "renting from a stocked store makes no copy";
}

TEST_F(ParamPoolTest, DataPoolRentFromEmptyStoreCountsTheNewCopyOnce) {
    DataPool pool(templateMarker, MarkerData{}, holder->transform(), 0);
    Handle<PooledMarker> copy = pool.Rent();
    // Guards against counting twice, once when the copy is made and once when it is rented.
    EXPECT_EQ(pool.CountActive, 1);
    EXPECT_EQ(HolderChildren(), 1);
    // The simple pool gives its copies the template's plain name; this one keeps the clone suffix.
    EXPECT_EQ(copy->GetGameObject().Name(), "Marker(Clone)");

    pool.Return(copy);
    EXPECT_EQ(pool.CountActive, 0);
    EXPECT_TRUE(copy->GetGameObject().ActiveSelf()) << "this pool leaves activation to the pooled component";
    EXPECT_EQ(pool.Rent(), copy);
    EXPECT_EQ(pool.CountActive, 1);
}

TEST_F(ParamPoolTest, DataPoolDoesNotCountADestroyedStoredCopy) {
    DataPool pool(templateMarker, MarkerData{}, holder->transform(), 0);
    pool.Prewarm(1);
    SceneManager::DestroyImmediate(holder->GetTransform().GetChild(0)->gameObject());
    Handle<PooledMarker> copy = pool.Rent();
    ASSERT_TRUE(copy);
    // The dead stored copy is passed over without being counted, so the result is 1 and not 2.
    EXPECT_EQ(pool.CountActive, 1);
}

} // namespace
