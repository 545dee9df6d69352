/*
 * Checks when the disposable types run their clean-up, and that it runs no more than once. The
 * tests take disposables from a Counter, pass them to a container, slot or cancellation token, and
 * compare the running total after each step. A recurring rule is that an owner which is already
 * disposed or canceled disposes whatever it is given at once.
 */
#include "engine/core/Errors.h"
#include "engine/rx/AddTo.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SerialDisposable.h"
#include "engine/rx/SingleAssignmentDisposable.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using namespace Engine::Rx;

namespace {

// A disposable that counts its Dispose calls.
struct Counter {
    // One total for all disposables made by this Counter, so the numbers expected in a test add up
    // from step to step.
    int disposed = 0;
    DisposablePtr Make() {
        // The action captures this, so the Counter must outlive its disposables; the tests declare
        // it first so that it is destroyed last.
        return Disposable::Create([this] { ++disposed; });
    }
};

} // namespace

using DisposableTest = EngineTest;

TEST_F(DisposableTest, CreateRunsItsActionOnce) {
    Counter counter;
    auto d = counter.Make();
    d->Dispose();
    d->Dispose();
    EXPECT_EQ(counter.disposed, 1);
}

using CompositeDisposableTest = EngineTest;

TEST_F(CompositeDisposableTest, DisposesItsItemsLateAddsAndOnDestruction) {
    Counter counter;
    {
        CompositeDisposable owner;
        owner.Add(counter.Make());
        auto removed = counter.Make();
        owner.Add(removed);
        // Remove disposes the item as well as detaching it, which brings the total to 1.
        EXPECT_TRUE(owner.Remove(removed));
        EXPECT_EQ(counter.disposed, 1);
        owner.Add(counter.Make());
    }
    // Leaving the scope destroyed the owner with two items still in it: 1 + 2 = 3. The removed
    // item is not run again.
    EXPECT_EQ(counter.disposed, 3);

    CompositeDisposable disposed;
    disposed.Dispose();
    disposed.Add(counter.Make());
    EXPECT_EQ(counter.disposed, 4);
    // The late item was disposed but not stored.
    EXPECT_EQ(disposed.Count(), 0u);
}

using SingleAssignmentDisposableTest = EngineTest;

TEST_F(SingleAssignmentDisposableTest, DisposingFirstDisposesTheLaterAssignmentAndOnlyOneIsAllowed) {
    Counter counter;
    SingleAssignmentDisposable early;
    early.Dispose();
    early.SetDisposable(counter.Make());
    EXPECT_EQ(counter.disposed, 1);

    SingleAssignmentDisposable slot;
    slot.SetDisposable(counter.Make());
    // The rejected disposable is not run: the total stays at 1 until slot.Dispose() runs the first
    // one and makes it 2.
    EXPECT_THROW(slot.SetDisposable(counter.Make()), InvalidOperationException);
    slot.Dispose();
    EXPECT_EQ(counter.disposed, 2);
}

using SerialDisposableTest = EngineTest;

TEST_F(SerialDisposableTest, ReplacingDisposesThePreviousOne) {
    Counter counter;
    SerialDisposable serial;
    serial.SetDisposable(counter.Make());
    serial.SetDisposable(counter.Make());
    EXPECT_EQ(counter.disposed, 1);
    serial.Dispose();
    EXPECT_EQ(counter.disposed, 2);
    // After Dispose the slot keeps nothing, so this one is disposed on assignment.
    serial.SetDisposable(counter.Make());
    EXPECT_EQ(counter.disposed, 3);
}

using AddToTest = EngineTest;

TEST_F(AddToTest, TokenCancellationDisposesTheBoundDisposable) {
    Counter counter;
    CancellationSource source;
    AddTo(counter.Make(), source.Token()); // the returned handle is dropped: the binding stays
    EXPECT_EQ(source.Token().RegistrationCount(), 1u);
    source.Cancel();
    EXPECT_EQ(counter.disposed, 1);

    AddTo(counter.Make(), source.Token());
    EXPECT_EQ(counter.disposed, 2) << "a canceled token disposes at once";

    CompositeDisposable owner;
    AddTo(counter.Make(), owner);
    owner.Dispose();
    EXPECT_EQ(counter.disposed, 3);
}

TEST_F(AddToTest, DisposingTheReturnedHandleRemovesTheTokenRegistration) {
    Counter counter;
    CancellationSource owner;
    // Disposing the handle runs the action and also unregisters from the token, so a long-lived
    // token does not collect dead registrations.
    for (int i = 0; i < 10; ++i) AddTo(counter.Make(), owner.Token())->Dispose();
    EXPECT_EQ(counter.disposed, 10);
    EXPECT_EQ(owner.Token().RegistrationCount(), 0u);
    // Nothing is registered any more, so canceling must not run the ten actions a second time.
    owner.Cancel();
    EXPECT_EQ(counter.disposed, 10);
}
