#pragma once
// Sound clips as designer-set fields: content names a clip by its name in the sounds folder
// ("footstep" for sounds/footstep.wav); null or "" leaves the field empty.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

template <>
struct Engine::FieldTraits<std::shared_ptr<Engine::Audio::AudioClip>> {
    static constexpr bool HasReferences = false;
    static void Read(std::shared_ptr<Engine::Audio::AudioClip>& f, const Json& v, ILoadContext& ctx);
};
