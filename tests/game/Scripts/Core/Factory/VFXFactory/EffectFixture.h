/*
 * Lets effect tests run without content files or real time. A test makes templates with
 * MakeEffect(), wraps them with Row() and hands them to Build(), which has to come before Rent()
 * because it creates the factory. Frames() then moves the game on, so a duration turns into a
 * number of frames. The violence switch is static and outlives a test, so it is set to off both
 * before and after each one.
 */
#pragma once
// Effect templates built in code, an effect pool over them and a frame driver on manual time.
#include "Scripts/Core/Factory/VFXFactory/Impl/VFXFactory.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Ui/CheatPanel/CheatSettings.h"
#include "Scripts/VFXData/VFXBloodStream.h"
#include "Scripts/VFXData/VFXContext.h"
#include "Scripts/VFXData/VFXData.h"

#include "engine/async/Scheduler.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace EffectFixture {

using namespace Engine;
using Core::Factory::VFXFactory::Impl::VFXFactory;
using ::VFXData::ParticleData;
using ::VFXData::VFXContext;

/// Seconds of one test frame.
inline constexpr float FRAME = 0.1f;

class EffectTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        Async::Scheduler::Install();
        Ui::CheatPanel::CheatSettings::ViolanceStatus = false;
    }
    void TearDown() override {
        // A test may end before Build(), so the factory can be null. Dispose() comes before the
        // pointer is dropped because it cancels the running timers.
        if (factory) factory->Dispose();
        factory.reset();
        Ui::CheatPanel::CheatSettings::ViolanceStatus = false;
    }

    /// A template effect whose particle system lasts `duration` seconds per cycle.
    template <class T = VFXContext>
    static T* MakeEffect(const std::string& name, float duration = 0.3f) {
        GameObject* root = SceneManager::CreateTemplateObject(name);
        auto* system =
            static_cast<Particles::ParticleSystem*>(root->Attach(std::make_unique<Particles::ParticleSystem>(), false));
        system->Duration = duration;
        // No looping and no play on awake: the system starts only when told to and has a finite
        // cycle that a timer can wait for.
        system->Looping = false;
        system->PlayOnAwake = false;
        auto* effect = static_cast<T*>(root->Attach(std::make_unique<T>(), false));
        effect->ParticleSystem = system;
        return effect;
    }

    // Values go in unchecked, so tests can also hand the pool a null template or an absurd preload
    // count.
    static ParticleData Row(const std::string& name, VFXContext* particle, int maxCount, int preload = 0) {
        ParticleData row;
        row.Name = name;
        row.Particle = particle;
        row.MaxCount = maxCount;
        row.PreloadCount = preload;
        return row;
    }

    /// Builds the pool over `rows` and runs its initialise step.
    VFXFactory& Build(std::vector<ParticleData> rows) {
        data = std::make_shared<::VFXData::VFXData>();
        data->SetParticleData(std::move(rows));
        factory = std::make_shared<VFXFactory>(data);
        factory->Initialize();
        return *factory;
    }

    /// Rents an effect of `name`; null when refused.
    VFXContext* Rent(const std::string& name) {
        // Starts as null because the returned flag is dropped; a refusal is then visible only
        // through the pointer.
        VFXContext* effect = nullptr;
        factory->TryGetParticle(name, effect);
        return effect;
    }

    static void Frames(int count, float step = FRAME) {
        // With the default step, Frames(3) advances the game by 0.3 s, the default duration of an
        // effect.
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(step);
    }

    std::shared_ptr<::VFXData::VFXData> data;
    std::shared_ptr<VFXFactory> factory;
};

} // namespace EffectFixture
