#pragma once
// The delete button of the physics tool: removes the entity under the crosshair.
#include "Scripts/Core/Actions/Impl/ItemEntityAction.h"

#include <memory>

namespace Core::Services {
class IDeleteItemService;
}

namespace Core::Actions::Impl {

class DeleteItemAction final : public ItemEntityAction {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void OnInputDown() override;
    void OnInput(bool) override {}
    void OnInputUp() override {}
    void OnDeselect() override {}

    static void Reflect(Engine::TypeBuilder<DeleteItemAction>&) {}

private:
    std::shared_ptr<Services::IDeleteItemService> _deleteItemService;
};

} // namespace Core::Actions::Impl
