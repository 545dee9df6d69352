/*
 * Routes hits into the part's own Health and runs the break effects when that health reports
 * death. OnStart prepares the health and subscribes OnDeath; after that DoDamage scales, caps and
 * applies each hit, and a death ends with the part's object inactive.
 */
#include "Scripts/Core/Entity/InteractionLogic/IndividualDamagablePart.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Factory/VFXFactory/IVFXFactory.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClipField.h"
#include "engine/rx/AddTo.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Core::Entity::InteractionLogic {

void IndividualDamagablePart::OnStart() {
    Health.Init();
    EntityContext* target = TargetContext.Get();
    // The subscription and the disposal of Health both hang on this token: the target entity's
    // when there is one, else the part's own.
    const Engine::CancellationToken lifetime = target ? target->DestroyToken() : DestroyToken();
    Engine::Rx::AddTo(Health.OnDeath().Subscribe([this] { OnDeath(); }), lifetime);
    // The part may go before its entity: the handle keeps the disposal from reaching a freed part.
    lifetime
        .Register([self = Engine::Handle<IndividualDamagablePart>(this)] {
            if (IndividualDamagablePart* part = self.Get()) part->Health.Dispose();
        })
        .Release();
}

void IndividualDamagablePart::DoDamage(HealthSystem::DamageArgs& args, HealthSystem::DamageType type) {
    // Scaling comes before the cap, so MaxDamage limits the final amount: with a cap of 50, a hit
    // scaled to 80 does 50, and a negative amount becomes 0. Without a cap the amount passes
    // unclamped.
    if (BehaviourData) BehaviourData->GetBehaviour(type).Apply(args);
    if (MaxDamage > 0) args.Damage = std::clamp(args.Damage, 0.0f, MaxDamage);
    Health.DoDamage(args);
}

void IndividualDamagablePart::OnDeath() {
    EntityContext* target = TargetContext.Get();
    if (!DeathFxName.empty() && target && target->VFXFactory()) {
        // An unset or destroyed spawn point falls back to the part's own transform.
        const Engine::Transform* spawn = FxSpawnPoint.Get();
        const Engine::Transform& at = spawn ? *spawn : GetTransform();
        target->VFXFactory()->CreateAndForget(DeathFxName, at.Position(), at.Forward());
    }
    if (OnDeathClip && target && target->AudioService()) {
        const Engine::Audio::SoundHandle sound = target->AudioService()->PlayNonQueue(OnDeathClip);
        sound.SetSpatialBlend(1);
        sound.SetPosition(GetTransform().Position());
    }
    GetGameObject().SetActive(false);
}

void IndividualDamagablePart::Reflect(Engine::TypeBuilder<IndividualDamagablePart>& b) {
    b.Base<EntityDamagable>()
        .Field("Health", &IndividualDamagablePart::Health)
        .Field("DeathFxName", &IndividualDamagablePart::DeathFxName)
        .Field("OnDeathClip", &IndividualDamagablePart::OnDeathClip)
        .Field("MaxDamage", &IndividualDamagablePart::MaxDamage)
        .Field("FxSpawnPoint", &IndividualDamagablePart::FxSpawnPoint);
}

} // namespace Core::Entity::InteractionLogic
