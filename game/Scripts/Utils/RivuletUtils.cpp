/*
 * Ends a cancelled wait and finds or adds the drag-event component of an element.
 */
#include "Scripts/Utils/RivuletUtils.h"

#include "Scripts/Utils/ObservableDragTriggers.h"

namespace Utils {

// Unsubscribing first keeps the source from delivering into a wait whose task is already
// cancelled.
void RivuletUtils::CancelWait(PendingWait& wait) {
    wait.Subscription.Dispose();
    wait.CancelTask();
}

ObservableDragTriggers& RivuletUtils::OnDragsEvents(Engine::Component* element) {
    if (!element || !Engine::IsAlive(element) || !element->gameObject())
        throw Engine::NullReferenceException(element ? element->Name() : std::string("null"));
    return *GetOrAddComponent<ObservableDragTriggers>(element->GetGameObject());
}

} // namespace Utils
