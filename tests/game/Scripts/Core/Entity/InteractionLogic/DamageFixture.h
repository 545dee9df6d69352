#pragma once
// A world for damage receivers: a real effect pool with a "Hit" particle and a "Stream" bleed effect,
// a sound service stand-in that records every play, and physics without ground where a pinned humanoid
// ragdoll holds itself up and can be made a body with a limb receiver on each muscle.
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRagdollBuilder.h"
#include "engine/ragdoll/MuscleLink.h"
#include "engine/tween/Tweens.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DamageFixture {

using namespace EffectFixture;
using namespace Core::Entity::InteractionLogic;
using Core::Entity::Characters::CharacterContext;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::DamageBehaviour;
using Core::HealthSystem::DamageBehaviourData;
using Core::HealthSystem::DamageType;
using B = Engine::Ragdoll::HumanoidRagdollBuilder;

/// Records every sound asked for; every play succeeds (the cooldown rule is the real service's own).
class RecordingSounds final : public Core::Services::IAudioService {
public:
    bool TryPlayQueueSound(const std::shared_ptr<Audio::AudioClip>& clip, const std::string& source, float cooldown,
                           Audio::SoundHandle& handle) override {
        Queued.push_back(clip->Name() + "@" + source);
        Cooldowns.push_back(cooldown);
        handle = {};
        return true;
    }
    Audio::SoundHandle PlayNonQueue(const std::shared_ptr<Audio::AudioClip>& clip) override {
        NonQueued.push_back(clip->Name());
        return {};
    }
    std::vector<std::string> Queued;
    std::vector<float> Cooldowns;
    std::vector<std::string> NonQueued;
};

inline std::shared_ptr<Audio::AudioClip> Clip(const std::string& name) {
    return Audio::AudioClip::Create(name, 1, 22050, std::vector<std::int16_t>(220, 100));
}

/// A behaviour for `type` with the "Hit" particle and a hit sound named after the type.
inline DamageBehaviour Behaviour(DamageType type) {
    DamageBehaviour b;
    b.Type = type;
    b.ParticleKey = "Hit";
    b.HitSound = Clip(std::string("hit_") + Core::HealthSystem::DamageTypeName(type));
    return b;
}

class DamageTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Tween::Tweens::Init();
        Random::Seed(5);
        Build({Row("Hit", MakeEffect("Hit", 0.3f), 16),
               Row("Stream", MakeEffect<::VFXData::VFXBloodStream>("Stream", 1), 16),
               Row("Break", MakeEffect("Break", 0.3f), 4)});
        sounds = std::make_shared<RecordingSounds>();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.RegisterInstance(sounds).As<Core::Services::IAudioService>();
        container = builder.Build();
    }
    void TearDown() override {
        container->Dispose();
        EffectTest::TearDown();
    }

    int Active(const std::string& name) const { return factory->PoolOf(name)->ActiveCount(); }

    /// A humanoid body: the ragdoll under a body object carrying the CharacterContext, one limb receiver
    /// (with its muscle link) on every muscle body, the limbs' part types as `types` says (default Arms).
    CharacterContext* MakeBody(const std::map<int, PartType>& types = {}, const Json& limbFields = Json::object()) {
        GameObject* root = GameObject::Create("Body");
        human = B::Build({0, 0, 0});
        human.Root->GetTransform().SetParent(&root->GetTransform());
        body = root->AddComponent<CharacterContext>();
        reader.Apply(*body, {{"_health",
                              {{"_maxHealth", 100},
                               {"_currentHealth", 100},
                               {"_maxBloodLevel", 100},
                               {"_dieFromBloodLoss", false},
                               {"BloodLossParticleKey", "Stream"}}},
                             {"_impactIgnoreTime", 0.5f}});
        body->RagdollController = human.Ragdoll;
        behaviour = std::make_shared<DamageBehaviourData>();
        for (DamageType t : {DamageType::Range, DamageType::Melee, DamageType::Explosion, DamageType::Impact})
            behaviour->Behaviours.push_back(Behaviour(t));
        behaviour->Fallback.Type = DamageType::ExplosionFromBody;
        limbs.clear();
        for (int m = 0; m < B::MUSCLE_COUNT; ++m) {
            GameObject& go = human.Ragdoll->Muscles[m].Body->GetGameObject();
            go.AddComponent<Engine::Ragdoll::MuscleLink>();
            auto* limb = go.AddComponent<CharacterPartDamagable>();
            reader.Apply(*limb, limbFields);
            auto it = types.find(m);
            limb->PartType = it == types.end() ? PartType::Arms : it->second;
            limb->SetContext(body);
            limb->TargetContext = body;
            limb->BehaviourData = behaviour;
            limbs.push_back(limb);
            body->Limbs.push_back(limb);
        }
        container->Inject(*body);
        body->Created(*container);
        body->SetUid(42);
        Frames(1, 0.02f); // first frames: the limbs start
        return body;
    }

    CharacterPartDamagable* Limb(int muscle) const { return limbs[static_cast<std::size_t>(muscle)]; }
    Physics::Rigidbody* BodyOf(int muscle) const {
        return human.Ragdoll->Muscles[static_cast<std::size_t>(muscle)].Body.Get();
    }
    float HealthValue() const { return body->CharacterHealth().CurrentHealth(); }
    /// Running bleeds: each holds one "Stream" effect.
    int Bleeds() const { return Active("Stream"); }

    FieldJson::Reader reader;
    std::shared_ptr<RecordingSounds> sounds;
    std::shared_ptr<Di::Container> container;
    Engine::Ragdoll::HumanoidRagdoll human;
    CharacterContext* body = nullptr;
    std::shared_ptr<DamageBehaviourData> behaviour;
    std::vector<CharacterPartDamagable*> limbs;
};

} // namespace DamageFixture
