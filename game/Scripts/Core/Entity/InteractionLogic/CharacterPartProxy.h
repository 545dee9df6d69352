#pragma once
// The interaction provider on each limb collider of a body.
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"

namespace Core::Entity::InteractionLogic {

class CharacterPartProxy final : public MonoInteractProvider {
public:
    static void Reflect(Engine::TypeBuilder<CharacterPartProxy>& b);
};

} // namespace Core::Entity::InteractionLogic
