#pragma once
// The settings of one kind of head monster, set in its template.
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace Core::Entity::Head {

struct HeadData {
    /// Speed the head's tree moves it at (the blackboard's "MoveSpeed").
    float MoveSpeed = 0;
    float Height = 0;
    /// Played once where the head dies.
    std::shared_ptr<Engine::Audio::AudioClip> DeathSound;
    /// Played once where the head stands when its boss fight starts.
    std::shared_ptr<Engine::Audio::AudioClip> SpawnSound;
    bool RandomizeDeathAnim = false;
    std::vector<std::shared_ptr<Engine::Anim::AnimationClip>> DeathClips;

    static void Reflect(Engine::TypeBuilder<HeadData>& b);
};

} // namespace Core::Entity::Head
