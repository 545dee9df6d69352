#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/TypeRegistration.h"

namespace Engine::Nav {
namespace {

/// Settings a build would refuse are reported where the asset is loaded, naming its file and field.
void CheckSettings(const NavMeshSettings& settings, ILoadContext& ctx) {
    for (const auto& [field, problem] : settings.Problems()) FieldError(ctx, field, problem);
}

} // namespace

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<NavMeshSurface>("NavMeshSurface");
    TypeRegistry::RegisterComponent<NavMeshAgent>("NavMeshAgent");
    AddValueCheck<NavMeshSettings>(TypeRegistry::RegisterAsset<NavMeshSettings>("NavMeshSettings"), CheckSettings);
}

} // namespace Engine::Nav
