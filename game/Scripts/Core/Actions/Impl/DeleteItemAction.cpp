/*
 * Forwards a press to the delete service, which does its own ray cast, so the bound item plays no
 * part.
 */
#include "Scripts/Core/Actions/Impl/DeleteItemAction.h"

#include "Scripts/Core/Services/DeleteItemService.h"

#include "engine/di/IObjectResolver.h"

namespace Core::Actions::Impl {

void DeleteItemAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _deleteItemService = resolver.TryResolve<Services::IDeleteItemService>();
}

void DeleteItemAction::Dispose() {
    ItemEntityAction::Dispose();
    _deleteItemService.reset();
}

void DeleteItemAction::OnInputDown() {
    // Null before Inject and after Dispose, when a press is ignored.
    if (_deleteItemService) _deleteItemService->RayCastDestroy();
}

} // namespace Core::Actions::Impl
