/*
 * Bridges drag callbacks to streams with one subject per kind of event. A request creates the
 * subject, callbacks push into it if it exists, and destruction completes it.
 */
#include "Scripts/Utils/ObservableDragTriggers.h"

namespace Utils {
namespace {

using SubjectPtr = std::shared_ptr<Engine::Rx::Subject<ObservableDragTriggers::PointerEvent>>;

// Takes the pointer by reference so that a new subject lands in the caller's member and later
// requests share it.
Engine::Rx::Stream<ObservableDragTriggers::PointerEvent> Ensure(SubjectPtr& subject) {
    if (!subject) subject = std::make_shared<Engine::Rx::Subject<ObservableDragTriggers::PointerEvent>>();
    return subject->AsObservable();
}

} // namespace

Engine::Rx::Stream<ObservableDragTriggers::PointerEvent> ObservableDragTriggers::OnBeginDragAsObservable() {
    return Ensure(_onBeginDrag);
}
Engine::Rx::Stream<ObservableDragTriggers::PointerEvent> ObservableDragTriggers::OnDragAsObservable() {
    return Ensure(_onDrag);
}
Engine::Rx::Stream<ObservableDragTriggers::PointerEvent> ObservableDragTriggers::OnEndDragAsObservable() {
    return Ensure(_onEndDrag);
}

void ObservableDragTriggers::OnBeginDrag(const PointerEvent& e) {
    // Before the first request there is no subject, so the event is dropped, not stored for later.
    if (_onBeginDrag) _onBeginDrag->OnNext(e);
}
void ObservableDragTriggers::OnDrag(const PointerEvent& e) {
    if (_onDrag) _onDrag->OnNext(e);
}
void ObservableDragTriggers::OnEndDrag(const PointerEvent& e) {
    if (_onEndDrag) _onEndDrag->OnNext(e);
}

void ObservableDragTriggers::OnDestroy() {
    // The members are not reset, so a request after this gets the completed subject.
    if (_onBeginDrag) _onBeginDrag->OnCompleted();
    if (_onDrag) _onDrag->OnCompleted();
    if (_onEndDrag) _onEndDrag->OnCompleted();
}

} // namespace Utils
