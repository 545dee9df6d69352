#pragma once
// A throwing weapon: while its button is held it throws one object every _attackDelay seconds
// (SimpleTimerAction: the first throw comes at once when the delay has passed since the last). The
// holder's strategy (Adapters/ThrowableAdapter) performs each throw and then runs CreateItem, OnShoot
// and QuantityChange.
//
// The arc (Calc): the object rises to 1 m above the higher of its start and its target and comes down
// on the target under gravity g = 9.81, ignoring drag: up speed v = sqrt(2 g (apex - start.y)), flight
// time T = v / g + sqrt(2 (apex - target.y) / g), horizontal velocity = horizontal offset / T.
//
// Quantity: a consumable (HasQuantity) uses one unit per throw; at 0 a body's inventory drops it. A
// throw with no quantity left is not refused (the inventory has normally dropped the item by then).
#include "Scripts/Core/Actions/SimpleTimerAction.h"
#include "Scripts/Core/Inventory/Items/Weapon/Adapters/ThrowableAdapter.h"
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponData.h"
#include "Scripts/Core/Inventory/Items/Weapon/WeaponContextWithAdapter.h"

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace Core::Factory {
class IThrowableFactory;
struct ThrowableCreationData;
} // namespace Core::Factory

namespace Core::Services {
class IRayCastService;
}

namespace Core::Inventory::Origins {
class BaseOriginProvider;
}

namespace Core::Inventory::Items {
class ThrowableEntity;
}

namespace Core::Inventory::Items::Weapon {

class ThrowableWeaponContext : public WeaponContextWithAdapter<Adapters::ThrowableAdapter> {
public:
    /// Gravity the arc is computed for, m/s².
    static constexpr float GRAVITY = 9.81f;
    /// How far above the higher end the arc peaks, metres.
    static constexpr float APEX_HEIGHT = 1;
    /// Speeds at or below this give no direction.
    static constexpr float MIN_SPEED = 0.00001f;

    ThrowableWeaponContext() = default;
    /// Copies the designer fields; the timer and services belong to one instance.
    ThrowableWeaponContext(const ThrowableWeaponContext& other);
    ~ThrowableWeaponContext() override;

    /// As the base; then ShootingOrigin = the inventory's origin provider.
    void ItemInit(BaseInventory& inventory) override;
    /// No owner: none; a body: the humanoid strategy; anything else (heads included): none.
    std::unique_ptr<Adapters::ThrowableAdapter>
    TryGetWeaponAdapter(Entity::EntityContext* owner, Entity::Characters::Adapters::IEntityAdapter* adapter) override;

    /// Switches the repeat timer on or off.
    void Use(bool state);
    /// The repeat timer's action: the strategy's throw (nothing without one).
    void Throw();
    /// Makes and launches one thrown object; null when nothing was made.
    virtual ThrowableEntity* CreateItem();
    /// Uses up one unit after a throw.
    virtual void QuantityChange();
    /// The first-person throw animation and the event in it that releases the object.
    virtual std::string GetTossAnim() const { return "Grenade Toss"; }
    virtual std::string GetTossEventKey() const { return "Toss"; }
    /// The throw sound once, in 3D at the strategy's spawn point.
    virtual void OnShoot();
    /// A random point inside a sphere of radius _inaccuracy (no throw uses it).
    virtual Engine::Vector3 GetInaccuracy() const;
    /// CreateItem, OnShoot, QuantityChange.
    void ThrowObject();

    /// The creation record of one throw; none without a strategy or a spawn point.
    std::optional<Factory::ThrowableCreationData> GetItemData();
    /// The launch velocity of the arc from `start` to `target`.
    static Engine::Vector3 Calc(const Engine::Vector3& start, const Engine::Vector3& target);

    const std::shared_ptr<Engine::Anim::AnimationClip>& ThrowAnimation() const { return _throwAnimation; }
    float AnimTriggerTime() const { return _animTriggerTime; }
    float AttackDelay() const { return _attackDelay; }
    const std::shared_ptr<Services::IRayCastService>& RayCastService() const { return _rayCastService; }

    /// Takes the item's services, the throwable factory and the crosshair ray.
    void Inject(Engine::Di::IObjectResolver& resolver) override;

    static void Reflect(Engine::TypeBuilder<ThrowableWeaponContext>& b);
    static void Check(const ThrowableWeaponContext& weapon, Engine::ILoadContext& ctx);

    /// What is thrown (designer-set).
    ThrowableWeaponData WeaponData;
    /// The repeat timer; made at creation.
    std::unique_ptr<Actions::SimpleTimerAction> TimerAction;
    /// Where the holder's throws start (from the inventory).
    Engine::Handle<Origins::BaseOriginProvider> ShootingOrigin;
    std::shared_ptr<Factory::IThrowableFactory> ThrowableFactory;

protected:
    /// The item's creation, then the repeat timer with period _attackDelay running Throw.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// Ticks the repeat timer by the frame's game time.
    void Update() override;

    float _attackDelay = 0;
    float _inaccuracy = 0;
    std::shared_ptr<Engine::Anim::AnimationClip> _throwAnimation;
    float _animTriggerTime = 0;
    std::shared_ptr<Engine::Audio::AudioClip> _throwSound;

private:
    std::shared_ptr<Services::IRayCastService> _rayCastService;
};

} // namespace Core::Inventory::Items::Weapon
