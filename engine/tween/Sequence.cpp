/*
 * Builds and plays a timeline of tweens. The handle's methods check the sequence and the new item,
 * then place it at a start time through Add, which lengthens the total if needed. Startup sorts
 * the items, and ApplyTime turns the sequence's time into each item's local time and drives it
 * with Goto. Building has to be finished before the sequence starts, because CheckedSequence
 * rejects later changes.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Errors.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Tween {
namespace Detail {
namespace {

class SequenceCore final : public TweenCore {
public:
    /// Places `tween` at `start`; `anchorsJoin` makes its start the place of the next Join.
    void Add(double start, std::shared_ptr<TweenCore> tween, bool anchorsJoin) {
        tween->parent = this;
        tween->position = -1;
        if (anchorsJoin) _joinStart = start;
        Extend(start + tween->FullDuration());
        _children.push_back({start, std::move(tween)});
    }
    void Extend(double end) { duration = std::max(duration, static_cast<float>(end)); }
    /// Where Append places the next item: the current end.
    double End() const { return duration; }
    // The start of the last tween placed; intervals and callbacks do not move it. After Append of
    // a 2 s tween at 0 and AppendInterval(1), a Join starts at 0 and an Append at 3.
    double JoinStart() const { return _joinStart; }

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        for (auto& child : _children) child.tween->ReleaseCallbacks();
    }

protected:
    bool Startup() override {
        // Stable, so items with the same start keep the order in which they were added.
        std::stable_sort(_children.begin(), _children.end(),
                         [](const Child& a, const Child& b) { return a.start < b.start; });
        return true;
    }

    void ApplyTime(float loopTime) override {
        // At the end every item is driven to its own end, whatever the rounding of the total.
        const bool atEnd = loopTime >= duration;
        // The ease bends the whole timeline, not single items. A zero duration would divide by
        // zero, so it maps to 0.
        const double t = duration > 0 ? static_cast<double>(Evaluate(ease, loopTime / duration)) * duration : 0.0;
        // Forwards, earlier items first; backwards (rewinding), later items first, so that of two
        // items on the same value the earlier one is applied last.
        const bool forwards = atEnd || t >= _lastTime;
        _lastTime = atEnd ? duration : t;
        auto drive = [&](Child& child) {
            // Tested before each item, so a kill during the pass stops the rest.
            if (killed) return;
            child.tween->Goto(atEnd ? child.tween->FullDuration() : t - child.start);
        };
        if (forwards) std::for_each(_children.begin(), _children.end(), drive);
        else std::for_each(_children.rbegin(), _children.rend(), drive);
    }

    void OnKilled() override {
        // Copy: a child's OnKill may touch the sequence.
        auto children = _children;
        for (auto& child : children) child.tween->Kill(false);
    }

private:
    struct Child {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Child> _children;
    double _joinStart = 0;
    // Starts below 0 so that a first pass at time 0 or later runs forwards.
    double _lastTime = -1;
};

// An empty handle fails the cast as well and gets the same exception.
SequenceCore& CheckedSequence(const std::shared_ptr<TweenCore>& core) {
    auto* sequence = dynamic_cast<SequenceCore*>(core.get());
    if (!sequence) throw InvalidOperationException("The handle does not refer to a sequence.");
    if (sequence->started || sequence->killed)
        throw InvalidOperationException("A sequence cannot be changed once it has started or was killed.");
    return *sequence;
}

// Runs before Add is entered, so a rejected tween leaves the sequence unchanged. Add sets parent,
// which is why adding the same tween twice is refused.
const std::shared_ptr<TweenCore>& CheckedChild(const TweenHandle& tween, const SequenceCore& sequence) {
    const auto& core = tween.Core();
    if (!core) throw ArgumentNullException("tween");
    if (core.get() == &sequence) throw ArgumentException("A sequence cannot contain itself.", "tween");
    if (core->killed || core->parent || core->started)
        throw ArgumentException("Only a tween that has not started and is not nested can be added.", "tween");
    // It has no finite end, so the sequence's total could not be computed.
    if (core->loops < 0) throw ArgumentException("A tween with endless loops cannot be nested.", "tween");
    return core;
}

} // namespace

std::shared_ptr<TweenCore> MakeSequenceCore() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    return core;
}

} // namespace Detail

Sequence& Sequence::Append(const TweenHandle& tween) {
    auto& sequence = Detail::CheckedSequence(Core());
    sequence.Add(sequence.End(), Detail::CheckedChild(tween, sequence), true);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    auto& sequence = Detail::CheckedSequence(Core());
    sequence.Add(sequence.JoinStart(), Detail::CheckedChild(tween, sequence), true);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    auto& sequence = Detail::CheckedSequence(Core());
    // Negative times are clamped to 0. The tween becomes the anchor, so a Join after Insert(3, a)
    // also starts at 3.
    sequence.Add(std::max(0.0f, time), Detail::CheckedChild(tween, sequence), true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& sequence = Detail::CheckedSequence(Core());
    // Adds no item; the longer total alone delays the next Append.
    sequence.Extend(sequence.End() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& sequence = Detail::CheckedSequence(Core());
    // Passing false keeps the anchor, so a Join after the callback still lines up with the tween
    // before it.
    sequence.Add(sequence.End(), Detail::MakeCallbackCore(std::move(callback)), false);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    auto& sequence = Detail::CheckedSequence(Core());
    sequence.Add(std::max(0.0f, time), Detail::MakeCallbackCore(std::move(callback)), false);
    return *this;
}

} // namespace Engine::Tween
