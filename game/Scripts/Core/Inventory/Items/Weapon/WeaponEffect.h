#pragma once
// A pooled effect a firearm keeps for its life (a muzzle flash, a charge glow), moved to the muzzle for
// each shot. Rules:
// - Rented once, when the weapon joins its inventory, and parked at the holder's static origin: placed
//   there facing its forward, parented to it, and taken back by the pool when that origin is destroyed.
//   An effect the pool refuses then stays missing for the weapon's life.
// - Moved for a shot to an aim origin other than the static origin (a held model's muzzle), it is
//   watched against that origin's destruction: when the origin goes, the effect goes back to its pool
//   first (so it never dies with a model it hangs from), and the next shot rents one again.
// - The weapon's destruction gives the effect back to its pool.
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/VFXData/VFXContext.h"

#include "engine/core/Cancellation.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

namespace Core::Inventory::Items::Weapon {

class WeaponEffect {
public:
    WeaponEffect() = default;
    /// A copy starts empty: a rented effect belongs to one weapon.
    WeaponEffect(const WeaponEffect&) {}
    WeaponEffect& operator=(const WeaponEffect&) = delete;

    /// Rents the effect `name` and parks it at `staticOrigin`; false when there is no name, no pool, no
    /// origin, or the pool refuses.
    bool Rent(std::shared_ptr<Factory::VFXFactory::IVFXFactory> factory, const std::string& name,
              Engine::Transform* staticOrigin);
    /// The effect; null when it was never rented or is back in its pool.
    ::VFXData::VFXContext* Get() const { return _effect.Get(); }
    /// Parents the effect to `origin` and places its particle system at the origin's position and
    /// rotation (renting it again first when an aim origin's destruction took it back). Null when the
    /// weapon has no effect.
    ::VFXData::VFXContext* MoveTo(Engine::Transform& origin);
    /// Gives the effect back to its pool now (the weapon is going).
    void Return();

private:
    void Park(::VFXData::VFXContext& effect, Engine::Transform& staticOrigin);
    /// The watched origin is being destroyed: the effect goes back to its pool before it.
    void OnOriginDestroyed(Engine::Handle<Engine::Transform> origin);

    std::shared_ptr<Factory::VFXFactory::IVFXFactory> _factory;
    std::string _name;
    Engine::Handle<::VFXData::VFXContext> _effect;
    Engine::Handle<Engine::Transform> _staticOrigin;
    Engine::CancellationRegistration _originWatch;
    Engine::Handle<Engine::Transform> _watchedOrigin;
    bool _rentAgain = false;
};

} // namespace Core::Inventory::Items::Weapon
