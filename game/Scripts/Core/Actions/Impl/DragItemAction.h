#pragma once
// The drag button of the physics tool: holding it grabs and carries, letting go drops; deselecting
// the tool drops too.
#include "Scripts/Core/Actions/Impl/ItemEntityAction.h"

#include <memory>

namespace Core::Services {
class IDragInteractionService;
}

namespace Core::Actions::Impl {

class DragItemAction final : public ItemEntityAction {
public:
    void Inject(Engine::Di::IObjectResolver& resolver) override;
    void Dispose() override;
    void OnInputDown() override {}
    /// The button's held state goes to the drag service.
    void OnInput(bool state) override;
    void OnInputUp() override {}
    void OnDeselect() override;

    static void Reflect(Engine::TypeBuilder<DragItemAction>&) {}

private:
    std::shared_ptr<Services::IDragInteractionService> _dragInteractionService;
};

} // namespace Core::Actions::Impl
