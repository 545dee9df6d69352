/*
 * Adds the damage receivers and a few shared scene classes to TypeRegistry as components. Every
 * call has the same form, a type and its unqualified name, and none attaches a value check or
 * registers an asset.
 */
#include "Scripts/GameTypes.h"

#include "Scripts/Common/PaintLink.h"
#include "Scripts/Common/ReturnTeleportCollision.h"
#include "Scripts/Common/Rotation.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/DummyDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/ExplosionDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/IndividualDamagablePart.h"
#include "Scripts/Core/Entity/InteractionLogic/WindowProjectileInteraction.h"

#include "engine/scene/TypeRegistration.h"

namespace Game::Detail {

void RegisterDamageTypes() {
    using namespace Core::Entity::InteractionLogic;
    using Engine::TypeRegistry;
    // Names from InteractionLogic resolve through the using-directive above, which ends with this
    // function's scope.
    TypeRegistry::RegisterComponent<CharacterPartDamagable>("CharacterPartDamagable");
    TypeRegistry::RegisterComponent<IndividualDamagablePart>("IndividualDamagablePart");
    TypeRegistry::RegisterComponent<ExplosionDamagable>("ExplosionDamagable");
    TypeRegistry::RegisterComponent<DummyDamagable>("DummyDamagable");
    TypeRegistry::RegisterComponent<WindowProjectileInteraction>("WindowProjectileInteraction");
    // These classes live in Common, outside the imported namespace, so they keep their qualifier
    // in the code but not in the registered string.
    TypeRegistry::RegisterComponent<Common::PaintLink>("PaintLink");
    TypeRegistry::RegisterComponent<Common::ReturnTeleportCollision>("ReturnTeleportCollision");
    TypeRegistry::RegisterComponent<Common::Rotation>("Rotation");
}

} // namespace Game::Detail
