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
    static void Read(std::shared_ptr<Engine::Audio::AudioClip>& f, const Json& v, ILoadContext& ctx) {
        f.reset();
        if (v.is_null()) return;
        if (!v.is_string()) {
            ctx.Error("expected the name of a sound");
            return;
        }
        const std::string name = v.get<std::string>();
        if (name.empty()) return;
        // From the root of the file that names it, so a validated tree is the one the sounds come from.
        f = Engine::Audio::AudioClips::Get(name, ctx.ContentRoot());
        if (!f) ctx.Error("no sound \"" + name + "\" (" + Engine::Audio::AudioClips::PathOf(name, ctx.ContentRoot()) + ")");
    }
};
