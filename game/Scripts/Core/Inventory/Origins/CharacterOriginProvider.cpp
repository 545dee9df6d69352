/*
 * Chooses where a character's shots and throws begin: the first-person camera or the held item's
 * model when a player controls this body in first person, otherwise CharacterShootOrigin. Both
 * GetOrigin overloads ask PlayerInFirstPerson first and ignore the name they are given.
 */
#include "Scripts/Core/Inventory/Origins/CharacterOriginProvider.h"

#include "engine/scene/FieldTraits.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Entity/Characters/Adapters/PlayerCharacterAdapter.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/di/IObjectResolver.h"

namespace Core::Inventory::Origins {

bool CharacterOriginProvider::PlayerInFirstPerson() const {
    auto* body = CharacterContext.Get();
    if (!body || !dynamic_cast<Entity::Characters::Adapters::PlayerCharacterAdapter*>(body->CurrentAdapter.Get()))
        return false;
    // A true answer also promises a camera service, which both GetOrigin overloads use without a
    // check of their own.
    return _cameraService && !_cameraService->IsThirdPerson();
}

Engine::Transform* CharacterOriginProvider::GetOrigin(const std::string&) {
    if (PlayerInFirstPerson())
        if (auto* camera = _cameraService->FpvCam()) return &camera->GetTransform();
    return CharacterShootOrigin.Get();
}

Engine::Transform* CharacterOriginProvider::GetOrigin(const std::string&, Items::ItemContext& item) {
    if (!PlayerInFirstPerson()) return CharacterShootOrigin.Get();
    Engine::Transform* origin = item.ModelOrigin(false);
    auto* camera = _cameraService->FpvCam();
    if (!origin || !camera) return CharacterShootOrigin.Get();
    // The model's origin itself is turned to the camera's forward, so a shot leaves it parallel to
    // the view whatever pose the model is in.
    origin->SetRotation(Engine::Math::LookRotation(camera->GetTransform().Forward()));
    return origin;
}

void CharacterOriginProvider::Inject(Engine::Di::IObjectResolver& resolver) {
    _cameraService = resolver.TryResolve<CameraSystem::ICameraService>();
}

void CharacterOriginProvider::Reflect(Engine::TypeBuilder<CharacterOriginProvider>& b) {
    b.Field("CharacterContext", &CharacterOriginProvider::CharacterContext)
        .Field("CharacterShootOrigin", &CharacterOriginProvider::CharacterShootOrigin);
}

} // namespace Core::Inventory::Origins
