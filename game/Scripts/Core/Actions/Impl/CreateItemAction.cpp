/*
 * Forwards a press to the spawn service that Inject resolved; which object is created is decided
 * there, since no argument is passed.
 */
#include "Scripts/Core/Actions/Impl/CreateItemAction.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"

#include "engine/di/IObjectResolver.h"

namespace Core::Actions::Impl {

void CreateItemAction::Inject(Engine::Di::IObjectResolver& resolver) {
    _spawnItemService = resolver.TryResolve<Ui::Sandbox::SpawnMenu::ISpawnItemService>();
}

void CreateItemAction::Dispose() {
    ItemEntityAction::Dispose();
    _spawnItemService.reset();
}

void CreateItemAction::OnInputDown() {
    // The pointer is null before Inject and after Dispose, and a press then does nothing.
    if (_spawnItemService) _spawnItemService->Spawn();
}

void CreateItemAction::Reflect(Engine::TypeBuilder<CreateItemAction>& b) {
    b.Field("_objectId", &CreateItemAction::_objectId);
}

} // namespace Core::Actions::Impl
