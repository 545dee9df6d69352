#include "engine/decals/DecalTypes.h"

#include "engine/decals/DecalPainter.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Decals {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The painter keeps up to maxCount decal objects.
    AddValueCheck<DecalPainter>(
        TypeRegistry::RegisterComponent<DecalPainter>("DecalPainter"),
        [](const DecalPainter& painter, ILoadContext& ctx) { CheckCount(ctx, "maxCount", painter.MaxCount(), 1); });
}

} // namespace Engine::Decals
