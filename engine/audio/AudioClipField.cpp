#include "engine/audio/AudioClipField.h"

#include "engine/scene/FieldTraits.h"

#include <nlohmann/json.hpp>

void Engine::FieldTraits<std::shared_ptr<Engine::Audio::AudioClip>>::Read(std::shared_ptr<Engine::Audio::AudioClip>& f,
                                                                          const Json& v, ILoadContext& ctx) {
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
