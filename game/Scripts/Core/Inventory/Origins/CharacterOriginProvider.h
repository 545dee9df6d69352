#pragma once
// The origins of a humanoid body. For the player's body in the first-person view shots leave from the
// first-person camera, or from the held model's muzzle turned to the camera's forward; otherwise from
// CharacterShootOrigin.
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"

#include "engine/scene/Object.h"

#include <memory>

namespace Core::CameraSystem {
class ICameraService;
}

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Inventory::Origins {

class CharacterOriginProvider final : public BaseOriginProvider {
public:
    CharacterOriginProvider() = default;
    CharacterOriginProvider(const CharacterOriginProvider& other)
        : BaseOriginProvider(other), CharacterContext(other.CharacterContext),
          CharacterShootOrigin(other.CharacterShootOrigin) {}

    /// Player-owned and first person: the first-person camera; else CharacterShootOrigin.
    Engine::Transform* GetOrigin(const std::string& id) override;
    Engine::Transform* GetStaticOrigin() override { return CharacterShootOrigin.Get(); }
    /// Player-owned, first person and the item shows a model there: its Origin, turned to the
    /// first-person camera's forward; else CharacterShootOrigin.
    Engine::Transform* GetOrigin(const std::string& aim, Items::ItemContext& item) override;
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    /// The body (designer-set).
    Engine::Handle<Entity::Characters::CharacterContext> CharacterContext;
    Engine::Handle<Engine::Transform> CharacterShootOrigin;

    static void Reflect(Engine::TypeBuilder<CharacterOriginProvider>& b);

private:
    /// The body's controller is the player's and the camera shows the first-person view.
    bool PlayerInFirstPerson() const;

    std::shared_ptr<CameraSystem::ICameraService> _cameraService;
};

} // namespace Core::Inventory::Origins
