// The shipped play scene, headless: the spawn points drop the props onto the ground, where they come
// to rest; a scripted overlap visit with a damage visitor breaks the breakable box, which plays its
// effect from the pool and its sound once and leaves the world.
#include "game/HeadlessGameFixture.h"
#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Entity/InteractionLogic/EntityDamagable.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractable.h"
#include "Scripts/Core/Entity/InteractionLogic/IInteractorVisiter.h"
#include "Scripts/Core/Entity/PhysicEntityContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/VFXFactory/Impl/VFXFactory.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Installer/InstallerScope.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using namespace Engine;
using namespace Core::Entity::InteractionLogic;
using Core::Entity::EntityContext;

/// A blast: every damage receiver it is offered takes an explosion of `Damage`.
class BlastVisiter final : public IInteractorVisiter {
public:
    explicit BlastVisiter(Vector3 centre) : _centre(centre) {}
    InteractionResultMeta Accept(GlobalCharacterDamageInteraction&, InteractionCallMeta&) override { return Default(); }
    InteractionResultMeta Accept(DragInteraction&, InteractionCallMeta&) override { return Default(); }
    InteractionResultMeta Accept(EnviromentProjectileInteraction&, InteractionCallMeta&) override { return Default(); }
    InteractionResultMeta Accept(EntityDamagable& receiver, InteractionCallMeta& meta) override {
        Core::HealthSystem::DamageArgs args(nullptr, Damage, 0, 0, 0, 5, 0, 0);
        receiver.DoDamageExplosion(args, meta.Point, meta.Normal, Math::Normalize(meta.Point - _centre));
        ++Receivers;
        return StaticInteractionResultMeta::InteractedBlocked;
    }
    InteractionResultMeta Accept(EntityDestroyInteractable&, InteractionCallMeta&) override { return Default(); }
    InteractionResultMeta Accept(PlayerInputInteraction&, InteractionCallMeta&) override { return Default(); }

    float Damage = 20;
    int Receivers = 0;

private:
    static InteractionResultMeta Default() { return StaticInteractionResultMeta::Default; }
    Vector3 _centre;
};

class PropsIntegrationTest : public HeadlessGameFixture {
protected:
    /// The registered entities that move with a rigid body: the level's props.
    static std::vector<EntityContext*> Props(Di::Container& sandbox) {
        std::vector<EntityContext*> props;
        for (auto* e : sandbox.Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts())
            if (e->GetComponent<Physics::Rigidbody>()) props.push_back(e);
        return props;
    }
    /// Visits every provider inside the sphere once per entity, the way an explosion's overlap does.
    static void OverlapVisit(const Vector3& centre, float radius, BlastVisiter& visiter) {
        std::array<Collider*, 32> colliders{};
        const int n =
            Physics::OverlapSphereNonAlloc(centre, radius, colliders, Utils::Constants::LayerMasks::RagdollObject());
        std::vector<std::uint32_t> seen{0};
        for (int i = 0; i < n; ++i) {
            auto* provider = colliders[static_cast<std::size_t>(i)]->GetComponent<IInteractableProvider>();
            if (!provider) continue;
            if (provider->Uid() != 0 && std::find(seen.begin(), seen.end(), provider->Uid()) != seen.end()) continue;
            InteractionCallMeta meta{colliders[static_cast<std::size_t>(i)]->ClosestPoint(centre), Vector3(0), 0};
            const InteractionResultMeta answer = provider->Visit(visiter, meta);
            if (!answer.DontCache) seen.push_back(provider->Uid());
        }
    }
};

TEST_F(PropsIntegrationTest, PropsComeToRestOnTheGroundAndTheBreakableBoxBreaksOnce) {
    LogCapture log;
    for (int i = 0; i < 30 && !(SceneManager::ActiveScene() && SceneManager::ActiveScene()->Name() == "Sandbox-Base");
         ++i)
        RunFrames(1);
    ASSERT_EQ(SceneManager::ActiveScene()->Name(), "Sandbox-Base");
    RunFrames(240); // 4 s
    auto sandbox = Sandbox();
    ASSERT_NE(sandbox, nullptr);

    const auto props = Props(*sandbox);
    ASSERT_EQ(props.size(), 5u) << "crate, barrel, traffic cone, plank and breakable box, none broken by its landing";
    for (EntityContext* prop : props) {
        auto* body = prop->GetComponent<Physics::Rigidbody>();
        EXPECT_LT(Math::Magnitude(body->Velocity()), 0.05f) << prop->GetGameObject().Name();
        Vector3 min(0), max(0);
        prop->GetComponent<Collider>()->GetBounds(min, max);
        EXPECT_NEAR(min.y, 0, 0.05f) << prop->GetGameObject().Name() << " rests on the ground";
    }

    Core::Entity::PhysicEntityContext* box = nullptr;
    for (EntityContext* prop : props)
        if (auto* breakable = dynamic_cast<Core::Entity::PhysicEntityContext*>(prop)) box = breakable;
    ASSERT_NE(box, nullptr);
    Handle<GameObject> boxObject = &box->GetGameObject();
    const Vector3 where = box->GetTransform().Position();
    auto effects = std::dynamic_pointer_cast<Core::Factory::VFXFactory::Impl::VFXFactory>(
        sandbox->Resolve<Core::Factory::VFXFactory::IVFXFactory>());
    ASSERT_NE(effects, nullptr);
    const std::size_t registered =
        sandbox->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts().Count();

    Audio::RecordingAudio audio;
    BlastVisiter blast(where + Vector3(0, -0.2f, 0));
    OverlapVisit(where, 0.5f, blast);
    OverlapVisit(where, 0.5f, blast);
    EXPECT_EQ(blast.Receivers, 1) << "the second visit no longer finds the dying box";
    EXPECT_LE(box->Health().CurrentHealth(), 0);
    EXPECT_EQ(audio.Count("break_wood"), 1) << "its death fires once";
    EXPECT_EQ(effects->PoolOf("Debris")->ActiveCount(), 1) << "the death effect is rented from the pool";
    EXPECT_EQ(sandbox->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts().Count(),
              registered - 1);

    RunFrames(1);
    EXPECT_FALSE(boxObject.IsAlive());
    EXPECT_EQ(Props(*sandbox).size(), 4u);
    RunFrames(120);
    EXPECT_EQ(effects->PoolOf("Debris")->ActiveCount(), 0) << "and goes back after its duration";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

} // namespace
