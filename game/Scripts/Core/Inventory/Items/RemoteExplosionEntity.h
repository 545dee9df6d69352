#pragma once
// A thrown charge that goes off on command: a remote trigger, or any hit on its damage receiver.
#include "Scripts/Core/Inventory/Items/ThrowableEntity.h"

namespace Core::Inventory::Items {

class RemoteExplosionEntity : public ThrowableEntity {
public:
    /// Sets the charge off now.
    virtual void RemoteDetonate() = 0;

    static void Reflect(Engine::TypeBuilder<RemoteExplosionEntity>& b);
};

} // namespace Core::Inventory::Items
