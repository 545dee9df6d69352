/*
 * Finds an origin by walking a list in order, with the first pair as the fallback for an unknown
 * id. Lookups on an empty list end in GetStaticOrigin, which logs the error once per provider and
 * returns null, so callers must be ready for null.
 */
#include "Scripts/Core/Inventory/Origins/GenericOriginProvider.h"

#include "engine/scene/FieldTraits.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Core::Inventory::Origins {

Engine::Transform* GenericOriginProvider::GetOrigin(const std::string& id) {
    for (const auto& pair : Origins)
        if (pair.Id == id) return pair.Transform.Get();
    // Has to come before the fallback below: front() on an empty vector is undefined behaviour.
    if (Origins.empty()) return GetStaticOrigin();
    Engine::Log::Warning("Origin not found: " + id);
    return Origins.front().Transform.Get();
}

Engine::Transform* GenericOriginProvider::GetStaticOrigin() {
    if (!Origins.empty()) return Origins.front().Transform.Get();
    // Kept per provider, so repeated lookups add one error line and not one per call.
    if (!_reportedEmpty) {
        _reportedEmpty = true;
        Engine::Log::Error("Origin provider of " + GetGameObject().Name() + " has no origins; its weapons do not fire");
    }
    return nullptr;
}

void GenericOriginProvider::Check(const GenericOriginProvider& provider, Engine::ILoadContext& ctx) {
    if (provider.Origins.empty()) Engine::FieldError(ctx, "Origins", "needs at least one origin");
}

void TransformPair::Reflect(Engine::TypeBuilder<TransformPair>& b) {
    b.Field("Id", &TransformPair::Id).Field("Transform", &TransformPair::Transform);
}

void GenericOriginProvider::Reflect(Engine::TypeBuilder<GenericOriginProvider>& b) {
    b.Field("Origins", &GenericOriginProvider::Origins);
}

} // namespace Core::Inventory::Origins
