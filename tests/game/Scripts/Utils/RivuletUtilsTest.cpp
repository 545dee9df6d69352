/*
 * Checks helpers that turn the next value of an observable property into an awaitable task, and
 * helpers that bind streams to labels and sliders. Waits are started, then driven by setting
 * values, canceling a token or ending the stream, and the task's state is read straight after. The
 * subject inside the counted property shows whether a wait is still subscribed, and the token's
 * registration count shows whether it left a callback behind. The bindings write into small fakes
 * that keep every value they receive.
 */
#include "Scripts/Utils/RivuletUtils.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Rx;
using Utils::RivuletUtils;

namespace {

// Takes the place of a text widget; SetText is all a binding needs from it. Each call is kept, so
// repeated or missing writes show up.
struct FakeLabel {
    std::vector<std::string> texts;
    void SetText(const std::string& text) { texts.push_back(text); }
};

// The slider counterpart, where SetValue is the one member a binding needs.
struct FakeSlider {
    std::vector<float> values;
    void SetValue(float value) { values.push_back(value); }
};

// Neither a number nor a string, so its binding has to go through ToString.
struct Score {
    int points;
    std::string ToString() const { return std::to_string(points) + " pts"; }
};

// An observable value whose subscriptions can be counted.
class CountedProperty final : public IReadOnlyReactiveProperty<int> {
public:
    // Empty until a value is set, which lets a test start a wait on a source without a current
    // value.
    std::optional<int> current;
    // Public so that tests can end the stream with an error or completion and ask whether anyone
    // is subscribed.
    Subject<int> changes;

    bool HasValue() const override { return current.has_value(); }
    // Throws std::bad_optional_access while there is no value, so callers check HasValue first.
    const int& Value() const override { return current.value(); }
    Stream<int> AsObservable() const override {
        // The lambda captures this, so the property must outlive the streams made from it.
        return Observable::Create<int>([this](ObserverPtr<int> o) { return Subscribe(std::move(o)); });
    }
    void Set(int value) {
        // Stored before publishing, so an observer that reads Value() during the notification sees
        // the new value.
        current = value;
        changes.OnNext(value);
    }

protected:
    DisposablePtr SubscribeCore(ObserverPtr<int> observer) const override {
        auto subscription = changes.Subscribe(observer);
        // The current value is replayed during the subscribe call, before the caller has the
        // subscription in hand. A wait for a change must therefore skip this first value.
        if (current) observer->OnNext(*current);
        return subscription;
    }
};

// The coroutine keeps the property by reference, so the property must outlive the task; the token
// is copied into the coroutine.
Async::Task<std::string> DescribeNextAim(const IReadOnlyReactiveProperty<bool>& aiming, CancellationToken token) {
    const bool value = co_await RivuletUtils::WaitUntilValueChangedAsyncFendro(aiming, token);
    co_return value ? "aiming" : "lowered";
}

} // namespace

using RivuletUtilsTest = EngineTest;

TEST_F(RivuletUtilsTest, WaitSkipsTheCurrentValueAndCompletesWithTheNextOne) {
    ReactiveProperty<bool> aiming(false);
    CancellationSource owner;
    auto description = DescribeNextAim(aiming, owner.Token());
    EXPECT_FALSE(description.IsCompleted()) << "the current value false does not complete the wait";
    aiming.SetValue(true);
    EXPECT_EQ(description.Result(), "aiming");
    // A wait that has finished also removes its callback from the token.
    EXPECT_EQ(owner.Token().RegistrationCount(), 0u);
}

TEST_F(RivuletUtilsTest, WaitOnASourceWithoutValueTakesTheFirstValue) {
    CountedProperty source;
    auto wait = RivuletUtils::WaitUntilValueChangedAsyncFendro<int>(source, {});
    source.Set(4);
    // Comes after the wait has completed with 4 and must not replace that result.
    source.Set(5);
    EXPECT_EQ(wait.Result(), 4);
    EXPECT_FALSE(source.changes.HasObservers());
}

TEST_F(RivuletUtilsTest, CancelingTheTokenCancelsTheWaitAndEndsTheSubscription) {
    CountedProperty source;
    // Written directly, without a notification, to give the source a current value that the wait
    // has to skip.
    source.current = 1;
    CancellationSource owner;
    auto wait = RivuletUtils::WaitUntilValueChangedAsyncFendro<int>(source, owner.Token());
    EXPECT_TRUE(source.changes.HasObservers());
    owner.Cancel();
    EXPECT_TRUE(wait.IsCanceled());
    EXPECT_FALSE(source.changes.HasObservers());
    // The wait has already ended as canceled, and a late value must not revive it.
    source.Set(2);
    EXPECT_TRUE(wait.IsCanceled());

    // With a token canceled beforehand, the wait ends at once and leaves no subscription.
    auto already = RivuletUtils::WaitUntilValueChangedAsyncFendro<int>(source, owner.Token());
    EXPECT_TRUE(already.IsCanceled());
    EXPECT_FALSE(source.changes.HasObservers());
}

TEST_F(RivuletUtilsTest, EndOfTheStreamFailsOrCancelsTheWait) {
    struct Case {
        const char* name;
        bool fail;
        Async::TaskStatus status;
    };
    for (const auto& c : {Case{"error fails", true, Async::TaskStatus::Faulted},
                          Case{"completion cancels", false, Async::TaskStatus::Canceled}}) {
        CountedProperty source;
        source.current = 1;
        CancellationSource owner;
        auto wait = RivuletUtils::WaitUntilValueChangedAsyncFendro<int>(source, owner.Token());
        if (c.fail) source.changes.OnError(std::make_exception_ptr(std::runtime_error("stream failed")));
        else source.changes.OnCompleted();
        EXPECT_EQ(wait.Status(), c.status) << c.name;
        EXPECT_EQ(owner.Token().RegistrationCount(), 0u) << c.name;
        // The outcome is settled by now. In the error case this would show a Faulted task being
        // turned into a Canceled one.
        owner.Cancel();
        EXPECT_EQ(wait.Status(), c.status) << c.name << ": the first outcome stays";
    }
    // A disposed property ends the wait as canceled, just as a completed stream does.
    ReactiveProperty<int> disposed(1);
    disposed.Dispose();
    EXPECT_TRUE(RivuletUtils::WaitUntilValueChangedAsyncFendro(disposed, {}).IsCanceled());
}

TEST_F(RivuletUtilsTest, RepeatedWaitsLeaveNoRegistrationOnALongLivedToken) {
    ReactiveProperty<int> value(0);
    CancellationSource owner;
    // Starts at 1 because the property already holds 0, so every SetValue is a real change. One
    // leaked registration per wait would add up to 50.
    for (int i = 1; i <= 50; ++i) {
        auto wait = RivuletUtils::WaitUntilValueChangedAsyncFendro(value, owner.Token());
        value.SetValue(i);
        ASSERT_EQ(wait.Result(), i);
    }
    EXPECT_EQ(owner.Token().RegistrationCount(), 0u);
}

TEST_F(RivuletUtilsTest, TextBindingsWriteEachValueIntoTheLabel) {
    Subject<int> ints;
    Subject<std::string> strings;
    Subject<float> floats;
    Subject<Score> scores;
    FakeLabel intLabel, stringLabel, floatLabel, scoreLabel, selectedLabel;
    CompositeDisposable subscriptions;
    subscriptions.Add(RivuletUtils::SubscribeToText(ints, intLabel));
    subscriptions.Add(RivuletUtils::SubscribeToText(strings, stringLabel));
    subscriptions.Add(RivuletUtils::SubscribeToText(floats, floatLabel));
    subscriptions.Add(RivuletUtils::SubscribeToText(scores, scoreLabel));
    // A second binding on the same stream, with a function that makes the text: 7 becomes "x7".
    subscriptions.Add(
        RivuletUtils::SubscribeToText(ints, selectedLabel, [](int v) { return "x" + std::to_string(v); }));

    ints.OnNext(0);
    ints.OnNext(7);
    strings.OnNext("ready");
    floats.OnNext(1.5f);
    scores.OnNext({12});
    EXPECT_EQ(intLabel.texts, (std::vector<std::string>{"0", "7"}));
    EXPECT_EQ(stringLabel.texts, (std::vector<std::string>{"ready"}));
    // Written without trailing zeros; std::to_string would give "1.500000".
    EXPECT_EQ(floatLabel.texts, (std::vector<std::string>{"1.5"}));
    EXPECT_EQ(scoreLabel.texts, (std::vector<std::string>{"12 pts"}));
    EXPECT_EQ(selectedLabel.texts, (std::vector<std::string>{"x0", "x7"}));

    subscriptions.Dispose();
    // Published after the bindings were disposed, so the label keeps its two texts.
    ints.OnNext(9);
    EXPECT_EQ(intLabel.texts.size(), 2u);
}

TEST_F(RivuletUtilsTest, SliderBindingsWriteEachValueIntoTheSlider) {
    ReactiveProperty<int> level(3);
    Subject<float> ratio;
    FakeSlider slider;
    auto a = RivuletUtils::SubscribeToSlider(level, slider);
    auto b = RivuletUtils::SubscribeToSlider(ratio, slider);
    ratio.OnNext(0.25f);
    level.SetValue(4);
    // The property writes its current 3 as soon as it is bound, while the plain subject writes
    // nothing until it publishes. Hence 3 comes before 0.25.
    EXPECT_EQ(slider.values, (std::vector<float>{3.f, 0.25f, 4.f}));
}
