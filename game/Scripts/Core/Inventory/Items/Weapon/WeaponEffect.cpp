/*
 * Rents an effect from a pool, hangs it on an origin and hands it back when that origin is
 * destroyed. Rent stores its arguments and parks the effect; MoveTo carries it to the shot's
 * origin and watches that origin. The watch calls OnOriginDestroyed, which returns the effect and
 * lets the next MoveTo rent again.
 */
#include "Scripts/Core/Inventory/Items/Weapon/WeaponEffect.h"

#include "engine/scene/GameObject.h"

namespace Core::Inventory::Items::Weapon {

bool WeaponEffect::Rent(std::shared_ptr<Factory::VFXFactory::IVFXFactory> factory, const std::string& name,
                        Engine::Transform* staticOrigin) {
    // Stored before the checks, since MoveTo rents again from these same values.
    _factory = std::move(factory);
    _name = name;
    _staticOrigin = staticOrigin;
    ::VFXData::VFXContext* effect = nullptr;
    if (!_factory || name.empty() || !staticOrigin || !_factory->TryGetParticle(name, effect) || !effect) return false;
    _effect = effect;
    Park(*effect, *staticOrigin);
    return true;
}

void WeaponEffect::Park(::VFXData::VFXContext& effect, Engine::Transform& staticOrigin) {
    effect.Attach(staticOrigin.Position(), staticOrigin.Forward(), &staticOrigin);
    effect.GetTransform().SetParent(&staticOrigin, true);
    _factory->ReleaseOnDestroy(_name, &effect, &staticOrigin);
}

::VFXData::VFXContext* WeaponEffect::MoveTo(Engine::Transform& origin) {
    if (!_effect && _rentAgain) {
        // Cleared before renting, so a refusal here is not tried again on later shots.
        _rentAgain = false;
        Rent(_factory, _name, _staticOrigin.Get());
    }
    ::VFXData::VFXContext* effect = _effect.Get();
    if (!effect) return nullptr;
    effect->GetTransform().SetParent(&origin, true);
    effect->SetPosAndRotation(origin.Position(), origin.Rotation());
    if (_watchedOrigin.Get() != &origin) {
        _originWatch.Dispose();
        _watchedOrigin = nullptr;
        // The static origin needs no watch: Park already registered it with the pool.
        if (&origin != _staticOrigin.Get()) {
            _watchedOrigin = &origin;
            Engine::Handle<Engine::Transform> watched = &origin;
            _originWatch = origin.DestroyToken().Register([this, watched] { OnOriginDestroyed(watched); });
        }
    }
    return effect;
}

void WeaponEffect::OnOriginDestroyed(Engine::Handle<Engine::Transform> origin) {
    ::VFXData::VFXContext* effect = _effect.Get();
    Engine::Transform* dying = origin.Get();
    // An effect that has since moved to another origin is left alone.
    if (!effect || !dying || !effect->GetTransform().IsChildOf(dying)) return;
    Return();
    _rentAgain = true;
}

void WeaponEffect::Return() {
    ::VFXData::VFXContext* effect = _effect.Get();
    _effect = nullptr;
    _watchedOrigin = nullptr;
    if (!effect || !_factory) return;
    // The destroy hook goes first, so the origin's end does not release an effect already back in
    // the pool.
    _factory->ReleaseFromOnDestroy(effect, _name);
    _factory->Release(_name, effect);
}

} // namespace Core::Inventory::Items::Weapon
