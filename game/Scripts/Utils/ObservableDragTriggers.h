#pragma once
// Turns the UI's begin-drag, drag and end-drag events of its object into streams.
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace Utils {

class ObservableDragTriggers final : public Engine::Component,
                                     public Engine::UI::IBeginDragHandler,
                                     public Engine::UI::IDragHandler,
                                     public Engine::UI::IEndDragHandler {
public:
    using PointerEvent = Engine::UI::PointerEventData;

    ObservableDragTriggers() = default;
    /// A copy starts with no subjects of its own.
    ObservableDragTriggers(const ObservableDragTriggers& other) : Engine::Component(other) {}

    /// The begin-drag events (the subject is made on the first request and kept).
    Engine::Rx::Stream<PointerEvent> OnBeginDragAsObservable();
    Engine::Rx::Stream<PointerEvent> OnDragAsObservable();
    Engine::Rx::Stream<PointerEvent> OnEndDragAsObservable();

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

protected:
    /// Completes each existing subject: begin-drag, drag, end-drag.
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::Rx::Subject<PointerEvent>> _onDrag;
    std::shared_ptr<Engine::Rx::Subject<PointerEvent>> _onEndDrag;
    std::shared_ptr<Engine::Rx::Subject<PointerEvent>> _onBeginDrag;
};

} // namespace Utils
