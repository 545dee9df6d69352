/*
 * Relays the button's held state to the drag service and keeps no drag state of its own.
 */
#include "Scripts/Core/Actions/Impl/DragItemAction.h"

#include "Scripts/Core/Services/DragInteractionService.h"

#include "engine/di/IObjectResolver.h"

namespace Core::Actions::Impl {

void DragItemAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _dragInteractionService = resolver.TryResolve<Services::IDragInteractionService>();
}

void DragItemAction::Dispose() {
    ItemEntityAction::Dispose();
    _dragInteractionService.reset();
}

void DragItemAction::OnInput(bool state) {
    if (_dragInteractionService) _dragInteractionService->OnInput(state);
}

void DragItemAction::OnDeselect() {
    // Sends the same false as a released button, so a drag does not outlive the tool's selection.
    if (_dragInteractionService) _dragInteractionService->OnInput(false);
}

} // namespace Core::Actions::Impl
