/*
 * Registers AnalyticsSdkObject in the component registry; a static flag set before the
 * registration lets the body run once.
 */
#include "engine/services/ServicesTypes.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/services/AnalyticsSdkObject.h"

namespace Engine::Services {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::RegisterComponent<AnalyticsSdkObject>("AnalyticsSdkObject");
}

} // namespace Engine::Services
