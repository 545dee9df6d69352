#pragma once
// A holder with an inventory and a settable aim origin, the effect pool with a muzzle flash and a charge
// glow, the sound service, a camera view switch and a projectile service that records what it is handed.
// Guns are read from JSON into a template and copied under the holder, as the item factory does.
#include "game/Scripts/Core/Factory/VFXFactory/EffectFixture.h"
#include "game/Scripts/Core/Factory/WorldFixture.h"
#include "game/Scripts/Db/FieldJson.h"

#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/ProjectileWeaponContext.h"
#include "Scripts/Core/Inventory/Origins/BaseOriginProvider.h"
#include "Scripts/Core/Projectile/IProjectileService.h"
#include "Scripts/Core/Services/AudioService.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FirearmFixture {

using namespace Engine;
using namespace EffectFixture;
using Core::Inventory::BaseInventory;
using Core::Inventory::Items::ItemContext;
using Core::Inventory::Items::Weapon::ProjectileWeaponContext;
using Core::Projectile::ProjectileCreationData;

/// Seconds of one test frame; each frame runs exactly one physics step.
inline constexpr float STEP = 0.02f;

/// Keeps every projectile it is handed, with when and where in the frame it came.
struct RecordingProjectiles final : Core::Projectile::IProjectileService {
    struct Shot {
        ProjectileCreationData Data;
        std::int64_t Frame;
        double At;
        bool InPhysicsStep;
    };
    void CreateProjectile(const ProjectileCreationData& data) override {
        Shots.push_back({data, Time::FrameCount(), Time::GameTime(), Time::InFixedStep()});
    }
    void ReleaseProjectile(const std::shared_ptr<Core::Projectile::ProjectileLink>&) override {}
    std::vector<Shot> Shots;
};

/// The holder's origins: a fixed one, and an aim origin that may come and go (as a held model's muzzle
/// does); without an aim origin every answer is the fixed one.
class TestOrigins final : public Core::Inventory::Origins::BaseOriginProvider {
public:
    Transform* GetOrigin(const std::string&) override { return Aim ? Aim.Get() : Static.Get(); }
    Transform* GetStaticOrigin() override { return Static.Get(); }
    Transform* GetOrigin(const std::string& id, ItemContext&) override { return GetOrigin(id); }
    Handle<Transform> Static;
    Handle<Transform> Aim;
};

/// Wraps a gun to write down the animations it asks for.
template <class Gun>
class Recorded : public Gun {
public:
    void PlayAnim(int id) override { Animations.push_back(id); }
    /// How often "Shoot" was asked for.
    int Shoots() const {
        int n = 0;
        for (int id : Animations) n += id == Anim::StringToHash("Shoot") ? 1 : 0;
        return n;
    }
    std::vector<int> Animations;

    static void Reflect(TypeBuilder<Recorded>& b) { b.template Base<Gun>(); }
};

/// Registers Recorded<Gun> once under `name`, so it can be read from JSON and copied.
template <class Gun>
void RegisterRecorded(const std::string& name) {
    if (!TypeRegistry::Find(name)) TypeRegistry::RegisterComponent<Recorded<Gun>>(name);
}

class FirearmTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Time::SetFixedDeltaTime(STEP);
        Random::Seed(7);
        Build({Row("Muzzle", MakeEffect("Muzzle", 0.1f), 8), Row("Glow", MakeEffect("Glow", 0.4f), 8)});

        GameObject* holder = GameObject::Create("Holder");
        owner = holder->AddComponent<Core::Entity::EntityContext>();
        owner->SetUid(42);
        staticOrigin = &GameObject::Create("ShootOrigin")->GetTransform();
        staticOrigin->SetParent(&holder->GetTransform());
        staticOrigin->SetPosition(Vector3(0, 1.5f, 0));
        origins = holder->AddComponent<TestOrigins>();
        origins->Static = staticOrigin;
        inventory = holder->AddComponent<BaseInventory>();
        inventory->OriginProvider = origins;

        Di::ContainerBuilder builder;
        builder.RegisterInstance(projectiles).As<Core::Projectile::IProjectileService>();
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.RegisterInstance(camera).As<Core::CameraSystem::ICameraService>();
        builder.Register<Core::Services::AudioService>().AsImplementedInterfaces();
        container = builder.Build();
    }
    void TearDown() override {
        container->Dispose();
        container.reset();
        EffectTest::TearDown();
    }

    /// A gun of class T with the designer fields `fields`, made as the item factory makes items:
    /// copied from a template under the holder, injected, created and told its inventory.
    template <class T>
    T* MakeGun(const Json& fields) {
        GameObject* root = SceneManager::CreateTemplateObject("Gun");
        auto* gun = static_cast<T*>(root->Attach(std::make_unique<T>(), false));
        reader.Apply(*gun, fields);
        GameObject* copy = SceneManager::Instantiate(*root, &inventory->GetTransform());
        T* made = copy->GetComponent<T>();
        made->SetOwner(owner);
        container->Inject(*made);
        made->Created(*container);
        made->ItemInit(*inventory);
        return made;
    }

    /// Gives the holder an aim origin of its own (a held model's muzzle) at `position` looking along `forward`.
    Transform* AimAt(const Vector3& position, const Vector3& forward) {
        Transform* aim = &GameObject::Create("Muzzle")->GetTransform();
        aim->SetPositionAndRotation(position, Math::LookRotation(forward));
        origins->Aim = aim;
        return aim;
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(STEP);
    }

    /// Shots recorded so far.
    std::size_t ShotCount() const { return projectiles->Shots.size(); }

    FieldJson::Reader reader;
    std::shared_ptr<RecordingProjectiles> projectiles = std::make_shared<RecordingProjectiles>();
    std::shared_ptr<WorldFixture::StubCameraService> camera = std::make_shared<WorldFixture::StubCameraService>();
    std::shared_ptr<Di::Container> container;
    Core::Entity::EntityContext* owner = nullptr;
    Transform* staticOrigin = nullptr;
    TestOrigins* origins = nullptr;
    BaseInventory* inventory = nullptr;
};

} // namespace FirearmFixture
