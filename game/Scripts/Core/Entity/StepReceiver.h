#pragma once
// Turns the footstep events of a body's procedural legs into step sounds: a random clip per step,
// each clip heard at most once per 0.1 s of game time for each body.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/ragdoll/StepEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Core::Entity {

class EntityContext;

class StepReceiver final : public Engine::Component, public Engine::Ragdoll::IStepListener {
public:
    /// Seconds one clip is refused again for the same body.
    static constexpr float STEP_COOLDOWN = 0.1f;

    /// Plays a random clip through the body's sound service at the step's position (volume 1, 3D),
    /// keyed by the body's uid. Without clips, or with an empty one drawn, it logs and plays nothing.
    void LegAnimatorStepEvent(const Engine::Ragdoll::LegStep& step) override;

    static void Reflect(Engine::TypeBuilder<StepReceiver>& b);

private:
    std::vector<std::shared_ptr<Engine::Audio::AudioClip>> _clips;
    /// The body.
    Engine::Handle<EntityContext> _context;
};

} // namespace Core::Entity
