#pragma once
// The remote-charge weapon: a throwing weapon whose thrown objects are remote charges that wait for
// its detonation. It keeps the charges it has out in the world, in throw order (a charge leaves the
// list when its object is destroyed, by a blast or otherwise), shows a second model in the other hand
// while charges are left in hand, and on ExplodeRemote plays the detonation and sets every charge
// off, the last thrown first. The weapon stays in its body's inventory while it has charges in hand
// or out; after a detonation with none left in hand it leaves (at once in third person, DETONATE_REMOVE_DELAY
// later in first person).
//
// When the weapon's object is destroyed its charges still out go off, except while the scene is being
// torn down; its subscriptions to the charges end with it. A throw that makes nothing plays no sound.
#include "Scripts/Core/Inventory/Items/Weapon/ThrowableWeaponContext.h"

#include "engine/anim/HumanBodyBones.h"
#include "engine/rx/IDisposable.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace Core::Entity::Characters {
class CharacterContext;
}

namespace Core::Inventory::Items::Weapon {

class RemoteExplosionEntity;

class C4WeaponContext : public ThrowableWeaponContext {
public:
    /// Seconds of game time between a first-person detonation and the weapon leaving an empty hand.
    static constexpr float DETONATE_REMOVE_DELAY = 1;

    C4WeaponContext() = default;
    /// Copies the designer fields; the charges, models and holder belong to one instance.
    C4WeaponContext(const C4WeaponContext& other);
    ~C4WeaponContext() override;

    /// The base's instances; then the second model, hidden, if there is none yet.
    void SpawnInstance() override;
    /// The base's equip; then, with charges in hand, the second model on the body's bone (third
    /// person) or in the first-person hand opposite the main model (first person).
    void EquipModel() override;
    /// The base's unequip; the second model hides.
    void Unequip() override;
    /// Nothing once the quantity is used up; else a charge, tracked when it is a remote charge.
    ThrowableEntity* CreateItem() override;
    /// Shows the second model while a charge is left in hand, uses one unit, and leaves the body's
    /// inventory only when none is in hand and none is out.
    void QuantityChange() override;
    std::string GetTossAnim() const override { return "c4toss"; }
    std::string GetTossEventKey() const override { return "TossC4"; }
    /// The throw sound only when the last throw made a charge.
    void OnShoot() override;

    /// The detonation: the body's (third person) or the hands' (first person) animation, then Explode.
    /// Calls while one detonation runs do nothing.
    void ExplodeRemote();
    /// Sets off every charge out, the last thrown first.
    void Explode();

    /// The charges out in the world, in throw order.
    std::vector<RemoteExplosionEntity*> Explosions() const;
    bool IsDetonating() const { return _isDetonating; }

    static void Reflect(Engine::TypeBuilder<C4WeaponContext>& b);

protected:
    /// The throwable's creation; for a body, its bone for the second model.
    void OnCreated(Engine::Di::IObjectResolver& resolver) override;
    /// Sets off the charges still out (not during a scene teardown) and ends the subscriptions.
    void OnDestroy() override;

private:
    struct TrackedCharge {
        Engine::Handle<RemoteExplosionEntity> Charge;
        Engine::Rx::DisposablePtr Subscription;
    };

    Engine::Async::Task<void> ThirdPersonDetonate();
    Engine::Async::Task<void> FirstPersonDetonate();
    void Forget(RemoteExplosionEntity* charge);
    /// Leaves the body's inventory.
    void RemoveFromOwner();
    static void Place(Engine::Transform& model, Engine::Transform* parent, const Engine::Vector3& offset,
                      const Engine::Vector3& euler, const Engine::Vector3& scale);

    Engine::Handle<Engine::Transform> _extraModelPrefab;
    Engine::Anim::HumanBodyBones _extraModelBone = Engine::Anim::HumanBodyBones::LeftHand;
    Engine::Vector3 _extraOffset{0};
    Engine::Vector3 _extraRotate{0};
    Engine::Vector3 _extraScale{1};
    Engine::Vector3 _extraFpvRotate{0};
    Engine::Vector3 _extraFpvOffset{0};
    Engine::Vector3 _extraFpvScale{1};
    std::shared_ptr<Engine::Anim::AnimationClip> _tpvDetonateAnim;
    float _tpvDetonateTrigger = 0;

    std::vector<TrackedCharge> _explosions;
    bool _isDetonating = false;
    bool _lastThrowMade = false;
    Engine::Handle<Engine::Transform> _extraModelHolder;
    Engine::Handle<Engine::Transform> _extraModel;
    Engine::Handle<Entity::Characters::CharacterContext> _characterContext;
};

} // namespace Core::Inventory::Items::Weapon
