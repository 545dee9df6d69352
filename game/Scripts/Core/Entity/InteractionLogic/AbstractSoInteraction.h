#pragma once
// Configuration-asset base of interactions shared by many entities. Because one asset serves every
// entity that names it, it acts for whichever owner it was told last.
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

namespace Core::Entity::InteractionLogic {

class AbstractSoInteraction : public Engine::Asset, public IInteractableContexted {
public:
    /// The uid written in the asset.
    std::uint32_t Uid() const override { return _uid; }
    void SetUid(std::uint32_t uid) { _uid = uid; }
    void SetCharContext(Characters::CharacterContext*) override {}
    void SetEntityContext(EntityContext*) override {}

    static void Reflect(Engine::TypeBuilder<AbstractSoInteraction>& b);

private:
    std::uint32_t _uid = 0;
};

} // namespace Core::Entity::InteractionLogic
