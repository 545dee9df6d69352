#pragma once
// A named rig of a body or item with the target its constraints reach for and the times of its
// weight tweens.
#include "engine/rigging/Rig.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Core::AnimationRigging {

struct RigData {
    /// The rig whose weight (0 to 1) scales its constraints.
    Engine::Handle<Engine::Rigging::Rig> Rig;
    /// What the rig's constraints aim or reach at.
    Engine::Handle<Engine::Transform> Target;
    float EnableTime = 0.2f;
    float EnableDelay = 0;
    float DisableTime = 0.2f;
    float DisableDelay = 0;

    static void Reflect(Engine::TypeBuilder<RigData>& b);
};

struct RigKeyValue {
    std::string Key;
    RigData Data;

    static void Reflect(Engine::TypeBuilder<RigKeyValue>& b);
};

} // namespace Core::AnimationRigging
