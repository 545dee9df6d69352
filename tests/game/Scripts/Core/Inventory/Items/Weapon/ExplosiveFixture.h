#pragma once
// A world for thrown explosives: the shipped throwable and debris templates loaded from the content
// tree behind a registry, the object, throwable and projectile factories, the projectile service and
// the overlap query; the effect pool with the "Explosion" row; every sound recorded. Bodies are pinned
// humanoid ragdolls on the Ragdoll layer whose limbs answer through their colliders' providers and
// whose entity carries the shared whole-body blast interaction; walls and recording props are boxes.
// Each frame runs one physics step.
#include "game/Scripts/Core/Entity/InteractionLogic/DamageFixture.h"

#include "Scripts/Core/Entity/InteractionLogic/CharacterPartProxy.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/GlobalCharacterDamageInteraction.h"
#include "Scripts/Core/Entity/InteractionLogic/MonoInteractProvider.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/FactoryData.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Factory/ProjectileFactory.h"
#include "Scripts/Core/Factory/ThrowableFactory.h"
#include "Scripts/Core/Inventory/Items/SnapObject.h"
#include "Scripts/Core/Inventory/Items/Weapon/ExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/LaserExplosionEntity.h"
#include "Scripts/Core/Inventory/Items/Weapon/RemoteExplosionEntity.h"
#include "Scripts/Core/Projectile/ProjectileService.h"
#include "Scripts/Core/Services/OverlapInteractionService.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/PhaseHooks.h"
#include "engine/msg/MessageBroker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ExplosiveFixture {

using namespace DamageFixture;
using Core::Entity::EntityContext;
using Core::Factory::ThrowableCreationData;
using Core::Inventory::Items::SnapObject;
using Core::Inventory::Items::ThrowableEntity;
using Core::Inventory::Items::Weapon::ExplosionEntity;
using Core::Inventory::Items::Weapon::LaserExplosionEntity;
using Core::Inventory::Items::Weapon::RemoteExplosionEntity;

/// Seconds of one test frame and of one physics step.
inline constexpr float STEP = 0.02f;

/// An entity that records every damage record its receiver hands it.
class RecordingEntity : public EntityContext {
public:
    void DoDamage(DamageArgs& args, DamageType) override {
        Damages.push_back(args.Damage);
        Sources.push_back(args.DamageSource.Get());
    }
    std::vector<float> Damages;
    std::vector<EntityContext*> Sources;
};

/// Watches a state over the physics steps run while it lives: whether it ever turned true during a
/// step's simulation and contact callbacks, rather than in the step's end-of-step work.
class ChangeInStepWatch {
public:
    explicit ChangeInStepWatch(std::function<bool()> state) : _state(std::move(state)) {
        _before = PhaseHooks::Add(
            FramePhase::PhysicsStep, -Schedule::SPACING / 2, [this] { _was = _state(); },
            "test: state before the step");
        _after = PhaseHooks::Add(
            FramePhase::PhysicsStep, Schedule::SPACING / 2,
            [this] {
                if (!_was && _state()) ChangedInCallbacks = true;
            },
            "test: state after the contact callbacks");
    }
    ~ChangeInStepWatch() {
        PhaseHooks::Remove(_before);
        PhaseHooks::Remove(_after);
    }
    ChangeInStepWatch(const ChangeInStepWatch&) = delete;
    ChangeInStepWatch& operator=(const ChangeInStepWatch&) = delete;

    bool ChangedInCallbacks = false;

private:
    std::function<bool()> _state;
    bool _was = false;
    int _before = 0;
    int _after = 0;
};

struct TestFactoryData final : Core::Factory::IFactoryData {
    std::vector<Core::Factory::FactoryEntityData> Entries;
    const std::vector<Core::Factory::FactoryEntityData>& Objects() const override { return Entries; }
};

class ExplosiveTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        static bool registered = false;
        if (!registered) {
            registered = true;
            TypeRegistry::RegisterComponent<RecordingEntity>("TestExplosiveRecordingEntity");
        }
        const char* dir = std::getenv("CONTENT_DIR");
        Content::ContentLoader::SetRoot(dir ? dir : "content");
        Time::SetFixedDeltaTime(STEP);
        container->Dispose();
        factory->Dispose();
        Build({Row("Hit", MakeEffect("Hit", 0.3f), 64),
               Row("Stream", MakeEffect<::VFXData::VFXBloodStream>("Stream", 1), 64),
               Row("Explosion", MakeEffect("Explosion", 0.5f), 8)});

        for (const auto& [key, path] :
             std::vector<std::pair<std::string, std::string>>{{"grenade", "templates/throwables/Grenade"},
                                                              {"spider_grenade", "templates/throwables/SpiderGrenade"},
                                                              {"laser_mine", "templates/throwables/LaserMine"},
                                                              {"remote_charge", "templates/throwables/RemoteCharge"}})
            Add(key, path, Core::Factory::EntityType::Throwable);
        Add("debris", "templates/projectiles/DebrisProjectile", Core::Factory::EntityType::Projectile);

        Di::ContainerBuilder builder;
        builder.RegisterInstance(factoryData).As<Core::Factory::IFactoryData>();
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.RegisterInstance(sounds).As<Core::Services::IAudioService>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ThrowableFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ProjectileFactory>().AsImplementedInterfaces();
        builder.Register<Core::Projectile::ProjectileService>().AsImplementedInterfaces();
        builder.Register<Core::Services::OverlapInteractionService>().AsImplementedInterfaces();
        container = builder.Build();
        blast = std::make_shared<GlobalCharacterDamageInteraction>();
        SetUpBehaviour();
    }

    /// The template of `key`, to change its fields before a throw.
    template <class T = ThrowableEntity>
    T* TemplateOf(const std::string& key) {
        for (const auto& e : factoryData->Entries)
            if (e.Key == key) return dynamic_cast<T*>(e.Object.Get());
        return nullptr;
    }
    /// Rewrites designer-set fields of the template of `key`.
    template <class T>
    void Tune(const std::string& key, const Json& fields) {
        T* t = TemplateOf<T>(key);
        ASSERT_NE(t, nullptr) << key;
        reader.Apply(*t, fields);
    }

    /// Throws one `key` from `position` with `velocity` (Direction × 1) by `owner`.
    template <class T = ExplosionEntity>
    T* Throw(const std::string& key, const Vector3& position, const Vector3& velocity = Vector3(0),
             EntityContext* owner = nullptr, bool gravity = false) {
        ThrowableCreationData throwData(position, velocity, 1, owner, key, Vector3(0));
        auto* thrown =
            dynamic_cast<T*>(container->Resolve<Core::Factory::IThrowableFactory>()->CreateObject(throwData));
        EXPECT_NE(thrown, nullptr) << key;
        if (thrown && thrown->TargetRigidbody()) thrown->TargetRigidbody()->SetUseGravity(gravity);
        return thrown;
    }

    Core::Entity::Repository::IEntityRepository& Repository() {
        return *container->Resolve<Core::Entity::Repository::IEntityRepository>();
    }
    Core::Projectile::ProjectileService& Projectiles() {
        return static_cast<Core::Projectile::ProjectileService&>(
            *container->Resolve<Core::Projectile::IProjectileService>());
    }
    /// Whether `e` is a live member of the registry. `e` is compared, never read, so a test may ask about an
    /// entity that has been destroyed meanwhile.
    bool Registered(const EntityContext* e) {
        for (EntityContext* member : Repository().EntityContexts())
            if (member == e) return true;
        return false;
    }
    /// Blast sounds played so far.
    int Blasts() const {
        int n = 0;
        for (const auto& name : sounds->NonQueued) n += name == "explosion";
        return n;
    }
    /// Runs frames until `done` holds, at most `limit`; true when it held.
    static bool RunUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1, STEP);
        return done();
    }

    static int Layer(const char* name) { return LayerTable::Main().NameToLayer(name); }

    /// A static box on the Environment layer.
    GameObject* Wall(const Vector3& centre, const Vector3& size, const char* layer = "Environment") {
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(Layer(layer));
        go->GetTransform().SetPosition(centre);
        go->AddComponent<Physics::BoxCollider>()->SetSize(size);
        return go;
    }

    /// A box on the Objects layer whose receiver hands its damage to a recording entity of `uid`.
    RecordingEntity* Prop(const Vector3& centre, std::uint32_t uid, const Vector3& size = Vector3(0.4f)) {
        GameObject* go = Wall(centre, size, "Objects");
        auto* entity = go->AddComponent<RecordingEntity>();
        entity->SetUid(uid);
        auto* receiver = go->AddComponent<EntityDamagable>();
        receiver->BehaviourData = std::make_shared<DamageBehaviourData>();
        receiver->TargetContext = entity;
        auto* provider = go->AddComponent<MonoInteractProvider>();
        provider->SetContext(entity);
        provider->Interactions().push_back(MonoSlot(receiver));
        return entity;
    }

    /// A pinned humanoid body at `position` with uid `uid`: a limb receiver answering through a provider
    /// on every muscle collider (Ragdoll layer), and the whole-body blast interaction as its first slot.
    CharacterContext* Body(const Vector3& position, std::uint32_t uid) {
        GameObject* root = GameObject::Create("Body");
        Engine::Ragdoll::HumanoidRagdoll built = B::Build(position);
        built.Root->GetTransform().SetParent(&root->GetTransform());
        auto* character = root->AddComponent<CharacterContext>();
        reader.Apply(*character, {{"_health",
                                   {{"_maxHealth", 1000},
                                    {"_currentHealth", 1000},
                                    {"_maxBloodLevel", 100},
                                    {"_dieFromBloodLoss", false},
                                    {"BloodLossParticleKey", "Stream"}}}});
        character->RagdollController = built.Ragdoll;
        for (int m = 0; m < B::MUSCLE_COUNT; ++m) {
            GameObject& go = built.Ragdoll->Muscles[static_cast<std::size_t>(m)].Body->GetGameObject();
            go.SetLayer(Layer("Ragdoll"));
            go.AddComponent<Engine::Ragdoll::MuscleLink>();
            auto* limb = go.AddComponent<CharacterPartDamagable>();
            limb->PartType = PartType::Arms;
            limb->SetContext(character);
            limb->TargetContext = character;
            limb->BehaviourData = behaviour;
            character->Limbs.push_back(limb);
            auto* proxy = go.AddComponent<Core::Entity::InteractionLogic::CharacterPartProxy>();
            proxy->SetContext(character);
            proxy->Interactions().push_back(MonoSlot(limb));
        }
        InteractionData whole;
        whole.InteractionType = InteractionType::ScriptableInteraction;
        whole.SoInteraction = blast;
        character->Interactions.push_back(whole);
        container->Inject(*character);
        character->Created(*container);
        character->SetUid(uid);
        return character;
    }

    static InteractionData MonoSlot(AbstractMonoInteraction* interaction) {
        InteractionData slot;
        slot.InteractionType = InteractionType::MonoInteraction;
        slot.MonoInteraction = interaction;
        return slot;
    }

    /// Limb hit sounds of the body of `uid` (one per limb the blast reached).
    int LimbHits(std::uint32_t uid) const {
        int n = 0;
        for (const auto& q : sounds->Queued) n += q == "hit_Explosion@" + std::to_string(uid);
        return n;
    }

    void SetUpBehaviour() {
        behaviour = std::make_shared<DamageBehaviourData>();
        behaviour->Behaviours = {Behaviour(DamageType::Explosion), Behaviour(DamageType::Range)};
        behaviour->Fallback.Type = DamageType::ExplosionFromBody;
    }

    std::shared_ptr<TestFactoryData> factoryData = std::make_shared<TestFactoryData>();
    std::shared_ptr<GlobalCharacterDamageInteraction> blast;

private:
    void Add(const std::string& key, const std::string& path, Core::Factory::EntityType type) {
        GameObject* root = Content::ContentLoader::LoadTemplate(path);
        ASSERT_NE(root, nullptr) << path;
        factoryData->Entries.push_back({key, root->GetComponent<EntityContext>(), type});
    }
};

} // namespace ExplosiveFixture
