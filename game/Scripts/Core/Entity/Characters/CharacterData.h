#pragma once
// Designer data of a body kind: its sounds, ground probe, collider and movement values.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Core::Entity::Characters {

class CharacterData : public Engine::Asset {
public:
    std::vector<std::shared_ptr<Engine::Audio::AudioClip>> FootSteps;
    std::shared_ptr<Engine::Audio::AudioClip> DeathSound;
    std::shared_ptr<Engine::Audio::AudioClip> HurtSound;
    float GroundSphereOffset = 0;
    float GroundSphereRadius = 0.3f;
    int GroundLayers = 0;
    Engine::Vector3 ColliderCenter{0, 1, 0};
    float ColliderRadius = 0.3f;
    /// Obstacle radius of the player's controller and radius of the body's AI target.
    float AgentRadius = 0.5f;
    /// AI agent height.
    float ColliderHeight = 2;
    /// AI walking speed.
    float MoveSpeed = 2;
    float SprintSpeed = 5;
    float SpeedChangeRate = 10;
    float RotationSmoothTime = 0.12f;

    static void Reflect(Engine::TypeBuilder<CharacterData>& b);
};

/// Designer data of a controller.
class AdapterData : public Engine::Asset {
public:
    /// The solver iteration count a controller gives its body's active ragdoll when it binds: how many
    /// times a step its joints are solved. The player's body, seen up close and driven hard, has its
    /// own asset with more (data/characters/PlayerAdapterData) than the AI bodies' (AdapterData), of
    /// which twenty stand in a level at once.
    int SolverIteration = 20;

    static void Reflect(Engine::TypeBuilder<AdapterData>& b);
};

} // namespace Core::Entity::Characters
