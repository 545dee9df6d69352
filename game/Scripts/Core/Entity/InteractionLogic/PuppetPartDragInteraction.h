#pragma once
// The drag handle on a body's limb: while held the whole body goes limp (a living body stands up
// again at the release, a dead one stays limp) and the whole body shows its outline.
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"

#include "engine/scene/Object.h"

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Entity::InteractionLogic {

class PuppetPartDragInteraction final : public DragInteraction {
public:
    /// The body's outline is set up by the body itself.
    void InitOutline() override {}
    /// The body's ragdoll goes limp, then the base.
    void OnBeginDrag(const Engine::Vector3& refPoint) override;
    /// The body's ragdoll stands up again (a dead body ignores it), then the base.
    void OnEndDrag() override;
    void EnableOutline() override;
    void DisableOutline() override;
    /// The body the limb belongs to (set in the template).
    void SetContext(Characters::CharacterContext* context);

    static void Reflect(Engine::TypeBuilder<PuppetPartDragInteraction>& b);

    Engine::Handle<Characters::CharacterContext> CharacterContext;
};

} // namespace Core::Entity::InteractionLogic
