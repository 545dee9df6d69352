#include "engine/decals/DecalTypes.h"

#include "engine/decals/DecalPainter.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Decals {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<DecalPainter>("DecalPainter");
}

} // namespace Engine::Decals
