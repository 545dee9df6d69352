#pragma once
// A thrown charge that waits for its detonator: it has no fuse and ignores contacts; it goes off on
// RemoteDetonate (a hit on its damage receiver) or when its weapon starts its blast. Whatever destroys
// its object (its own blast, the delete tool, the end of the scene), OnDestroyed fires with the charge
// first; the blast of a charge tells each special receiver it damages (ISpecialExplosionHandler).
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/ISpecialExplosionSource.h"

#include "engine/rx/ReactiveCommand.h"

#include <memory>

namespace Core::Inventory::Items::Weapon {

class RemoteExplosionEntity : public ExplosionEntity, public ISpecialExplosionSource {
public:
    RemoteExplosionEntity() = default;
    /// A copy gets a command of its own.
    RemoteExplosionEntity(const RemoteExplosionEntity& other)
        : ExplosionEntity(other), ISpecialExplosionSource(other) {}

    /// Sets the charge off now (with its effect and sound).
    virtual void RemoteDetonate();
    /// Fires with the charge when its object is destroyed, while the charge is still whole; completes
    /// right after.
    Engine::Rx::IObservable<RemoteExplosionEntity*>& OnDestroyed() { return *_onDestroyed; }
    using ExplosionEntity::OnDestroyed;

    /// The destruction handler: fires OnDestroyed, then ends it.
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<RemoteExplosionEntity>& b);

protected:
    /// A charge does not go off by touch.
    void OnContact(int) override {}
    /// A charge has no fuse.
    void OnUpdate() override {}
    /// Tells a special receiver that a charge's blast reached it.
    void OnAccept(Entity::InteractionLogic::EntityDamagable& damage, const Engine::Vector3& metaPoint) override;

private:
    // Made with the component, so subscribers may come before OnCreated (templates and copies alike).
    std::unique_ptr<Engine::Rx::ReactiveCommand<RemoteExplosionEntity*>> _onDestroyed =
        std::make_unique<Engine::Rx::ReactiveCommand<RemoteExplosionEntity*>>();
};

} // namespace Core::Inventory::Items::Weapon
