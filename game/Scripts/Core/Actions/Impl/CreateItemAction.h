#pragma once
// The spawn button of the physics tool: creates the spawn menu's chosen object at the crosshair.
#include "Scripts/Core/Actions/Impl/ItemEntityAction.h"

#include <memory>
#include <string>

namespace Ui::Sandbox::SpawnMenu {
class ISpawnItemService;
}

namespace Core::Actions::Impl {

class CreateItemAction final : public ItemEntityAction {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void OnInputDown() override;
    void OnInput(bool) override {}
    void OnInputUp() override {}
    void OnDeselect() override {}

    static void Reflect(Engine::TypeBuilder<CreateItemAction>& b);

    /// Designer-set; not read.
    std::string _objectId;

private:
    std::shared_ptr<Ui::Sandbox::SpawnMenu::ISpawnItemService> _spawnItemService;
};

} // namespace Core::Actions::Impl
