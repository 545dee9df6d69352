/*
 * Runs the real projectile factory, service and entity repository in a small container, so tests
 * fire bullets along the same path as the game. SetUp fills the factory data with bullet templates
 * and then builds the container. Fire asks the service for a bullet and finds its link, RunUntil
 * advances frames until something has happened, and the objects placed by Target and Surface keep
 * a record of their hits. Teardown disposes the container before the effect fixture it draws on.
 */
#pragma once
// A scope with the projectile factory and service over bullet templates built in code, the effect
// pool and the sound service, plus damage targets and surfaces placed in the physics world.
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/EnviromentProjectileInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Projectile/ProjectileService.h"
#include "Scripts/Core/Projectile/ReboundProjectile.h"
#include "Scripts/Core/Projectile/RevolverProjectile.h"
#include "Scripts/Core/Projectile/SimpleProjectile.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ProjectileFixture {

using namespace Engine;
using namespace EffectFixture;
using Core::Entity::EntityContext;
using Core::Entity::InteractionLogic::EntityDamagable;
using Core::Entity::InteractionLogic::EnviromentProjectileInteraction;
using Core::Entity::InteractionLogic::InteractionCallMeta;
using Core::Entity::InteractionLogic::MonoInteractProvider;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::DamageBehaviour;
using Core::HealthSystem::DamageBehaviourData;
using Core::HealthSystem::DamageType;
using Core::Projectile::ProjectileCreationData;
using Core::Projectile::ProjectileEntity;
using Core::Projectile::ProjectileLink;
using Core::Projectile::ProjectileService;

/// Seconds of one test frame and of one physics step: each frame runs one step.
inline constexpr float STEP = 0.05f;
/// Damage of every test bullet.
inline constexpr float DAMAGE = 40;

/// An entity that records the damage its receiver hands it; OnHit runs after each record.
class RecordingTarget : public EntityContext {
public:
    // Records the hit without calling the base version. Both lists grow together, so the same
    // index in each belongs to the same hit. Sources holds plain pointers, which must not be
    // followed once the source entity is gone.
    void DoDamage(DamageArgs& args, DamageType) override {
        Damages.push_back(args.Damage);
        Sources.push_back(args.DamageSource.Get());
        if (OnHit) OnHit();
    }
    std::vector<float> Damages;
    std::vector<EntityContext*> Sources;
    std::function<void()> OnHit;
};

/// A surface that counts its hits.
class CountingSurface : public EnviromentProjectileInteraction {
public:
    // Stores the points in the order of the hits, so the size of the list is the hit count.
    void OnHit(const InteractionCallMeta& meta) override { Points.push_back(meta.Point); }
    std::vector<Vector3> Points;
};

// Hands out the list by reference, so entries added through AddBullet show up without registering
// the data again.
struct TestFactoryData final : Core::Factory::IFactoryData {
    std::vector<Core::Factory::FactoryEntityData> Entries;
    const std::vector<Core::Factory::FactoryEntityData>& Objects() const override { return Entries; }
};

class ProjectileTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Time::SetFixedDeltaTime(STEP);
        Build({Row("Spark", MakeEffect("Spark", 0.2f), 16), Row("Override", MakeEffect("Override", 0.2f), 16)});

        // The templates go in before the container is built, so the list is complete whenever the
        // factory reads it.
        AddBullet<Core::Projectile::SimpleProjectile>("simple", {});
        // Differs from "simple" in this one field, so a difference between the two comes from the
        // flag.
        AddBullet<Core::Projectile::SimpleProjectile>("steady", {{"DontAffectDistance", true}});
        AddBullet<Core::Projectile::RevolverProjectile>("revolver", {});
        AddBullet<Core::Projectile::ReboundProjectile>("rebound", {{"_maxRebounds", 1}, {"_reboundSound", "click"}});

        Di::ContainerBuilder builder;
        // The data and the effect factory are registered as existing objects that the fixture
        // keeps sharing; the types registered below are created by the container.
        builder.RegisterInstance(factoryData).As<Core::Factory::IFactoryData>();
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ProjectileFactory>().AsImplementedInterfaces();
        builder.Register<ProjectileService>().AsImplementedInterfaces();
        container = builder.Build();
    }
    void TearDown() override {
        // Goes first, because the container's services work with the effect factory inherited from
        // the base fixture, whose teardown follows.
        container->Dispose();
        container.reset();
        EffectTest::TearDown();
    }

    template <class T>
    void AddBullet(const std::string& key, const Json& fields) {
        GameObject* root = SceneManager::CreateTemplateObject(key);
        // The object takes ownership of the component. The cast back to T is valid because a T was
        // just attached.
        auto* bullet = static_cast<T*>(root->Attach(std::make_unique<T>(), false));
        Json all = {{"DamageArgs", {{"Damage", DAMAGE}}}};
        // The caller's fields are laid over the default by top-level key. An empty set keeps the
        // damage of 40, while passing "DamageArgs" replaces that whole object and does not merge
        // with it.
        for (auto it = fields.begin(); it != fields.end(); ++it) all[it.key()] = it.value();
        reader.Apply(*bullet, all);
        factoryData->Entries.push_back({key, bullet, Core::Factory::EntityType::Projectile});
    }

    /// Runs frames until `done` holds, at most `limit`; true when it held.
    static bool RunUntil(const std::function<bool()>& done, int limit = 40) {
        // The condition is tested before each frame, so one that already holds runs no frames. The
        // default limit of 40 frames is 2 s of game time. The condition is evaluated once more for
        // the result, so it must give the same answer when asked twice.
        for (int i = 0; i < limit && !done(); ++i) Frames(1, STEP);
        return done();
    }

    ProjectileService& Service() {
        // An unchecked cast that relies on SetUp registering this class for the interface. The
        // reference must not be used after TearDown drops the container.
        return static_cast<ProjectileService&>(*container->Resolve<Core::Projectile::IProjectileService>());
    }
    Core::Factory::EntityPool<ProjectileEntity>& PoolOf(const std::string& key) {
        // The pool pointer is dereferenced unchecked, so the key has to be one that was added with
        // AddBullet.
        return *static_cast<Core::Factory::ProjectileFactory&>(*container->Resolve<Core::Factory::IProjectileFactory>())
                    .PoolOf(key);
    }
    Core::Services::IAudioService& Sounds() { return *container->Resolve<Core::Services::IAudioService>(); }

    /// Fires one bullet of `key` and returns its link (null when none was made).
    std::shared_ptr<ProjectileLink> Fire(const std::string& key, const Vector3& position, const Vector3& direction,
                                         float speed = 10, float lifeTime = 10, EntityContext* source = nullptr) {
        // A copy, not a reference, so it still shows the links from before the shot. The new link
        // is the first one that is not in it.
        auto before = Service().Links();
        Service().CreateProjectile(
            ProjectileCreationData(position, direction, speed, source, key, lifeTime, Vector3(0)));
        for (const auto& link : Service().Links())
            if (!before.contains(link)) return link;
        return nullptr;
    }

    /// A box collider at `centre` on the Objects layer with a damage receiver of the entity `uid`.
    RecordingTarget* Target(const Vector3& centre, const Vector3& size, std::uint32_t uid) {
        GameObject* go = GameObject::Create("Target" + std::to_string(uid));
        go->SetLayer(LayerTable::Main().NameToLayer("Objects"));
        go->GetTransform().SetPosition(centre);
        go->AddComponent<Physics::BoxCollider>()->SetSize(size);
        auto* target = go->AddComponent<RecordingTarget>();
        target->SetUid(uid);
        auto* receiver = go->AddComponent<EntityDamagable>();
        receiver->BehaviourData = std::make_shared<DamageBehaviourData>();
        receiver->TargetContext = target;
        // A hit travels from the provider's slot to the receiver and on to the target, whose
        // DoDamage records it. All three sit on the object that carries the collider.
        auto* provider = go->AddComponent<MonoInteractProvider>();
        provider->SetContext(target);
        Core::Entity::InteractionLogic::InteractionData slot;
        slot.InteractionType = Core::Entity::InteractionLogic::InteractionType::MonoInteraction;
        slot.MonoInteraction = receiver;
        // The list stores a copy, so the slot has to be filled in before it is added.
        provider->Interactions().push_back(slot);
        return target;
    }

    /// A box surface at `centre` on the Environment layer whose Range behaviour blocks or not and
    /// plays the "hit_prop" sound and the "Spark" particle.
    CountingSurface* Surface(const Vector3& centre, const Vector3& size, bool blocks) {
        GameObject* go = GameObject::Create("Surface");
        go->SetLayer(LayerTable::Main().NameToLayer("Environment"));
        go->GetTransform().SetPosition(centre);
        go->AddComponent<Physics::BoxCollider>()->SetSize(size);
        // Unlike a target, the surface gets no provider: the interaction component sits directly
        // beside the collider.
        auto* surface = go->AddComponent<CountingSurface>();
        surface->BehaviourData = std::make_shared<DamageBehaviourData>();
        DamageBehaviour range;
        range.BlockInteraction = blocks;
        range.ParticleKey = "Spark";
        range.HitSound = Audio::AudioClips::Get("hit_prop");
        // Replaces the whole list, leaving this as the one behaviour. It is copied in, so later
        // changes to the local would have no effect.
        surface->BehaviourData->Behaviours = {range};
        return surface;
    }

    FieldJson::Reader reader;
    // Shared with the container, which receives the same object in SetUp.
    std::shared_ptr<TestFactoryData> factoryData = std::make_shared<TestFactoryData>();
    std::shared_ptr<Di::Container> container;
    // A member, so it exists before SetUp runs and until after TearDown.
    Audio::RecordingAudio audio;
};

} // namespace ProjectileFixture
