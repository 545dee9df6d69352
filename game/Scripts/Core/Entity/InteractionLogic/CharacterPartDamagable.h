#pragma once
// The damage receiver on one limb of a body: besides the general receiver's effects it plays the
// body's impact reaction, paints blood, bleeds, hits the limb's ragdoll muscle and severs the limb
// once its dismember health runs out. A severed limb no longer hurts the body.
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"

#include "engine/physics/Rigidbody.h"

namespace Engine::Ragdoll {
class MuscleLink;
}

namespace Core::Entity::InteractionLogic {

enum class PartType : int { Head = 0, Body = 1, Legs = 2, Arms = 3 };

class CharacterPartDamagable : public EntityDamagable {
public:
    /// Writes the body; nothing calls it at run time (the template sets it).
    virtual void SetContext(Characters::CharacterContext* context) { _characterContext = context; }

    void OnStart() override;
    void DoDamageWithEffects(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                             HealthSystem::DamageType type) override;
    void DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) override;
    void DoDamageBullet(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                        const Engine::Vector3& bulletVel) override;
    void DoDamageExplosion(HealthSystem::DamageArgs& args, const Engine::Vector3& pos, const Engine::Vector3& normal,
                           const Engine::Vector3& direction) override;
    /// Takes args.DismemberDamage off the dismember health; below 0 the limb is severed (a leg kills).
    void DismemberDamage(const HealthSystem::DamageArgs& args);
    /// Impact damage when a hard contact begins (one per body per impact-ignore window).
    void OnCollisionEnter(const Engine::Collision& collision) override;

    bool IsConnected() const { return _isConnected; }
    float DismemberHealth() const { return _dismemberHealth; }
    Characters::CharacterContext* Body() const { return _characterContext.Get(); }

    /// Which part of the body the limb is.
    ::Core::Entity::InteractionLogic::PartType PartType = ::Core::Entity::InteractionLogic::PartType::Body;

    static void Reflect(Engine::TypeBuilder<CharacterPartDamagable>& b);

    /// Multiplies a record's Unpin into the muscle hit's unpin.
    static constexpr float MUSCLE_UNPIN_SCALE = 10;
    /// Multiplies a record's HitForce into the muscle hit's impulse.
    static constexpr float MUSCLE_FORCE_SCALE = 100;

private:
    void PaintBlood(const Engine::Vector3& pos);
    void TryEnableBloodLoss(const HealthSystem::DamageArgs& args, const Engine::Vector3& pos,
                            const Engine::Vector3& normal);

    Engine::Handle<Characters::CharacterContext> _characterContext;
    bool _bloodLoss = true;
    Engine::Handle<Engine::Physics::Rigidbody> _rigidbody;
    float _impactSpeed = 8;
    float _impactDamage = 10;
    float _dismemberMaxHealth = 100;
    bool _impactAnimation = true;
    Engine::Handle<Engine::Ragdoll::MuscleLink> _broadcaster;
    float _dismemberHealth = 0;
    bool _isConnected = true;
};

} // namespace Core::Entity::InteractionLogic

template <>
struct Engine::EnumNames<Core::Entity::InteractionLogic::PartType> {
    static constexpr bool Defined = true;
    static std::vector<std::pair<const char*, Core::Entity::InteractionLogic::PartType>> Values() {
        using T = Core::Entity::InteractionLogic::PartType;
        return {{"Head", T::Head}, {"Body", T::Body}, {"Legs", T::Legs}, {"Arms", T::Arms}};
    }
};
