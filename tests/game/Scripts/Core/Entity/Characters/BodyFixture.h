#pragma once
// A humanoid body built in code: the engine's ragdoll with a balance behaviour and a CharacterContext
// on its root, four limb receivers, sounds made in memory, and a scope with the sound service and the
// entity registry. Frames run on manual time, one physics step each.
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/InteractionLogic/CharacterPartDamagable.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/HealthSystem/DamageBehaviourData.h"
#include "Scripts/Core/Services/AudioService.h"
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/msg/MessageBroker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/BalanceBehaviour.h"
#include "engine/ragdoll/HumanoidRagdollBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace BodyFixture {

using namespace Engine;
using Core::Entity::Characters::CharacterContext;
using Core::Entity::InteractionLogic::CharacterPartDamagable;
using Core::Entity::InteractionLogic::PartType;
using Core::HealthSystem::DamageArgs;
using Core::HealthSystem::DamageType;
using B = Engine::Ragdoll::HumanoidRagdollBuilder;

inline std::shared_ptr<Audio::AudioClip> Clip(const std::string& name) {
    return Audio::AudioClip::Create(name, 1, 22050, std::vector<std::int16_t>(220, 100));
}

inline DamageArgs Hit(float damage, float dismember = 0) {
    return DamageArgs(nullptr, damage, 0, 0, 0, 0, 0, dismember);
}

class BodyTest : public EngineTest {
protected:
    /// Muscles that carry the four limb receivers, in the body's Limbs order.
    static constexpr int LIMB_MUSCLES[4] = {B::SPINE, B::HEAD, B::LEFT_UPPER_ARM, B::RIGHT_UPPER_ARM};

    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Tween::Tweens::Init();
        GameObject* ground = GameObject::Create("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<Physics::BoxCollider>()->SetSize({40, 1, 40});

        data = std::make_shared<Core::Entity::Characters::CharacterData>();
        data->HurtSound = Clip("hurt");
        data->DeathSound = Clip("death");
        data->FootSteps = {Clip("step")};
        data->AgentRadius = 0.7f;
        data->ColliderHeight = 1.9f;

        // The whole-body share is read from ExplosionFromBody (all factors 1); every other type doubles.
        limbBehaviour = std::make_shared<Core::HealthSystem::DamageBehaviourData>();
        Core::HealthSystem::DamageBehaviour fromBody;
        fromBody.Type = DamageType::ExplosionFromBody;
        limbBehaviour->Behaviours = {fromBody};
        limbBehaviour->Fallback.DismemberMultiply = 2;
        limbBehaviour->Fallback.DamageMultiply = 2;

        audioService = std::make_shared<Core::Services::AudioService>();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(audioService).As<Core::Services::IAudioService>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        container = builder.Build();
    }
    void TearDown() override { container->Dispose(); }

    /// A standing living body at `position` with uid `uid`, created as the object factory does.
    CharacterContext* MakeBody(std::uint32_t uid, const Vector3& position = Vector3(0)) {
        Ragdoll::HumanoidRagdoll human = B::Build(position);
        GameObject* root = human.Root;
        root->SetName("Body" + std::to_string(uid));
        auto* balance = root->AddComponent<Ragdoll::BalanceBehaviour>();
        balance->CanGetUp = false;
        auto* body = root->AddComponent<CharacterContext>();
        body->RagdollController = human.Ragdoll;
        body->RagdollBehaviour = balance;
        body->CharacterController = &human.Target->GetTransform();
        body->CharacterData = data;
        for (int muscle : LIMB_MUSCLES) {
            GameObject& limbObject = human.Ragdoll->Muscles[static_cast<std::size_t>(muscle)].Body->GetGameObject();
            auto* limb = limbObject.AddComponent<CharacterPartDamagable>();
            limb->BehaviourData = limbBehaviour;
            limb->SetContext(body);
            body->Limbs.push_back(limb);
        }
        container->Inject(*body);
        body->Created(*container);
        body->SetUid(uid);
        return body;
    }

    /// Runs frames of one physics step each for `seconds` of game time; the sound service ticks each frame.
    void Simulate(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / Time::FixedDeltaTime()));
        for (int i = 0; i < steps; ++i) {
            FrameLoop::RunFrame(Time::FixedDeltaTime());
            audioService->Tick();
        }
    }

    Core::Entity::Repository::IEntityRepository& Repository() {
        return *container->Resolve<Core::Entity::Repository::IEntityRepository>();
    }

    std::shared_ptr<Core::Entity::Characters::CharacterData> data;
    std::shared_ptr<Core::HealthSystem::DamageBehaviourData> limbBehaviour;
    std::shared_ptr<Core::Services::AudioService> audioService;
    std::shared_ptr<Di::Container> container;
    Audio::RecordingAudio audio;
};

} // namespace BodyFixture
