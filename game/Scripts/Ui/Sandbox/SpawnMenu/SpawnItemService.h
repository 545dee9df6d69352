#pragma once
// Creates the object chosen in the spawn menu where the crosshair hits. The spawn menu chooses; the
// item action CreateItemAction asks for the creation.
#include "engine/rx/ReactiveCommand.h"

namespace Ui::Sandbox::SpawnMenu {

class ISpawnItemService {
public:
    virtual ~ISpawnItemService() = default;
    /// Creates the chosen object at the crosshair's hit point.
    virtual void Spawn() = 0;
    /// Executed after each spawn.
    virtual Engine::Rx::ReactiveCommand<>& ObjectSpawn() = 0;
};

} // namespace Ui::Sandbox::SpawnMenu
