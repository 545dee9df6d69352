#pragma once
// What an animator reports about the state a layer plays.
#include "engine/anim/AnimatorHash.h"

#include <string_view>

namespace Engine::Anim {

struct AnimatorStateInfo {
    /// Hash of the state's name.
    int ShortNameHash = 0;
    /// Time in the state in cycles of its length: 1.5 is half-way through the second cycle. Not wrapped.
    float NormalizedTime = 0;
    /// Seconds of one cycle at speed 1.
    float Length = 1;
    /// The state's speed times its speed parameter.
    float Speed = 1;
    bool Loop = false;

    bool IsName(std::string_view name) const { return StringToHash(name) == ShortNameHash; }
};

} // namespace Engine::Anim
