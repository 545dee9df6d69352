#pragma once
// The drag handle on a sticking charge: a grab pulls it off what it stuck to, and it may stick again
// once let go.
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"

#include "engine/scene/Object.h"

namespace Core::Inventory::Items {
class SnapObject;
}

namespace Core::Entity::InteractionLogic {

class SnapDragInteraction final : public DragInteraction {
public:
    /// The base, then the charge lets go of its surface.
    void OnBeginDrag(const Engine::Vector3& refPoint) override;
    /// The base, then the charge may stick again.
    void OnEndDrag() override;

    static void Reflect(Engine::TypeBuilder<SnapDragInteraction>& b);

private:
    Engine::Handle<Inventory::Items::SnapObject> _snap;
};

} // namespace Core::Entity::InteractionLogic
