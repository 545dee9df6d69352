/*
 * Checks the pool by reading a log of its hook calls. A recording pool numbers each item it
 * creates and writes every hook call into a string list, so a test can compare the exact sequence
 * with what it expects, as well as the stored count. The fixture owns the list and a pool that
 * refers to it, so the list has to outlive the pool. Later tests cover the scoped view that gives
 * its item back by itself, and a pool of raw pointers.
 */
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PooledObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Pool;

namespace {

using Item = std::shared_ptr<int>;

/// Numbers its instances and records every hook call as "hook:number".
class RecordingPool : public ObjectPool<Item> {
public:
    explicit RecordingPool(std::vector<std::string>& calls) : _calls(calls) {}
    // Disposes here because virtual calls made from a base destructor no longer reach this class's
    // overrides; at this point OnDestroy and the list reference still work.
    ~RecordingPool() override { Dispose(); }

protected:
    Item Create() override {
        // Incremented before use, so the first item is number 1.
        auto item = std::make_shared<int>(++_created);
        Note("create", item);
        return item;
    }
    void OnDestroy(Item& item) override { Note("destroy", item); }
    void OnRent(Item& item) override { Note("rent", item); }
    void OnReturn(Item& item) override { Note("return", item); }

private:
    void Note(const char* hook, const Item& item) { _calls.push_back(std::string(hook) + ":" + std::to_string(*item)); }
    std::vector<std::string>& _calls;
    int _created = 0;
};

class ObjectPoolTest : public EngineTest {
protected:
    // Declared before the pool: members are destroyed in reverse order, so the pool's destructor
    // can still write its destroy notes here.
    std::vector<std::string> _calls;
    RecordingPool _pool{_calls};
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(ObjectPoolTest, RentFromEmptyCreatesWithoutTheRentHookAndReuseCallsIt) {
    Item first = _pool.Rent();
    EXPECT_EQ(_calls, (Calls{"create:1"}));
    _pool.Return(first);
    EXPECT_EQ(_pool.Count(), 1u);
    Item again = _pool.Rent();
    EXPECT_EQ(again, first);
    EXPECT_EQ(_pool.Count(), 0u);
    EXPECT_EQ(_calls, (Calls{"create:1", "return:1", "rent:1"}));
}

TEST_F(ObjectPoolTest, PrewarmCreatesAndReturnsEachThenRentsInStoredOrder) {
    _pool.Prewarm(3);
    EXPECT_EQ(_pool.Count(), 3u);
    EXPECT_EQ(_calls, (Calls{"create:1", "return:1", "create:2", "return:2", "create:3", "return:3"}));
    _calls.clear();
    // After prewarming 1, 2, 3 the rents give 1 and then 2, so the item stored first leaves first.
    EXPECT_EQ(*_pool.Rent(), 1);
    EXPECT_EQ(*_pool.Rent(), 2);
    EXPECT_EQ(_calls, (Calls{"rent:1", "rent:2"}));
}

TEST_F(ObjectPoolTest, PrewarmOutsideItsRangeIsRefusedBeforeMakingAny) {
    // One below the range, one just past it and one huge; the empty log shows that the check comes
    // before the first Create.
    for (int count : {-1, RecordingPool::MAX_PREWARM + 1, 2000000000}) {
        EXPECT_THROW(_pool.Prewarm(count), ArgumentOutOfRangeException) << count;
        EXPECT_TRUE(_calls.empty()) << count;
    }
    _pool.Prewarm(RecordingPool::MAX_PREWARM);
    EXPECT_EQ(_pool.Count(), static_cast<std::size_t>(RecordingPool::MAX_PREWARM)) << "the limit itself is made";
}

TEST_F(ObjectPoolTest, DisposeDestroysOnlyStoredInstancesAndThePoolStaysUsable) {
    _pool.Prewarm(2);
    // Takes item 1 out and leaves item 2 as the one Dispose can destroy.
    Item out = _pool.Rent();
    _calls.clear();
    _pool.Dispose();
    EXPECT_EQ(_calls, (Calls{"destroy:2"}));
    EXPECT_EQ(_pool.Count(), 0u);
    _pool.Dispose();
    EXPECT_EQ(_calls.size(), 1u);
    // The rented item survived the Dispose; coming back as number 1, not a fresh 3, shows that it
    // was stored again.
    _pool.Return(out);
    EXPECT_EQ(*_pool.Rent(), 1);
}

TEST_F(ObjectPoolTest, NullReturnIsRefusedBeforeAnyHook) {
    EXPECT_THROW(_pool.Return(nullptr), ArgumentNullException);
    EXPECT_TRUE(_calls.empty());
    EXPECT_EQ(_pool.Count(), 0u);
}

TEST_F(ObjectPoolTest, DerivedDestructorDisposingRunsTheDestroyHook) {
    std::vector<std::string> calls;
    {
        RecordingPool pool(calls);
        pool.Prewarm(2);
    }
    EXPECT_EQ(calls.back(), "destroy:2");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy:1"), 1);
}

TEST_F(ObjectPoolTest, PooledObjectReturnsOnceOnDisposeOrDestruction) {
    {
        PooledObject<Item> view(_pool, _pool.Rent());
        EXPECT_EQ(view.ToReturn(), &_pool);
        view.Dispose();
        view.Dispose();
        EXPECT_TRUE(view.IsReturned());
        EXPECT_EQ(_pool.Count(), 1u);

        PooledObject<Item> moved;
        {
            // Item 1 is rented, which empties the pool, and its view is moved out before the scope
            // ends. The count must therefore stay 0 until the outer block closes and the moved-to
            // view returns it.
            PooledObject<Item> scoped(_pool, _pool.Rent());
            moved = std::move(scoped);
        }
        EXPECT_EQ(_pool.Count(), 0u) << "the moved-from view returns nothing";
        PooledObject<Item> released(_pool, std::make_shared<int>(99));
        released.Release();
    }
    EXPECT_EQ(_pool.Count(), 1u) << "only the moved-to view returned on destruction";
    EXPECT_EQ(*_pool.Rent(), 1);
}

TEST_F(ObjectPoolTest, RawPointerPoolRefusesNull) {
    struct IntPool : ObjectPool<int*> {
        int value = 0;
        int* Create() override { return &value; }
    } pool;
    pool.Prewarm(1);
    EXPECT_EQ(pool.Rent(), &pool.value);
    EXPECT_THROW(pool.Return(nullptr), ArgumentNullException);
}
