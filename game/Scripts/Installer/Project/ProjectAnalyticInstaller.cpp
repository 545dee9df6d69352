/*
 * Registers the analytics service, then tries to bring up the SDK object that the adapter needs.
 * Each failed step logs an error and returns early, which leaves the service registered without
 * the adapter.
 */
#include "Scripts/Installer/Project/ProjectAnalyticInstaller.h"

#include "Scripts/Analytic/AnalyticService.h"
#include "Scripts/Analytic/TallyrAdapter.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/services/AnalyticsSdkObject.h"

namespace Installer::Project {

void ProjectAnalyticInstaller::Reflect(Engine::TypeBuilder<ProjectAnalyticInstaller>& b) {
    b.Field("_analyticsObject", &ProjectAnalyticInstaller::_analyticsObject);
}

void ProjectAnalyticInstaller::Install(Engine::Di::ContainerBuilder& builder) {
    builder.Register<Analytic::AnalyticService>().AsImplementedInterfaces();
    Engine::GameObject* source = _analyticsObject.Get();
    if (!source) {
        Engine::Log::Error("ProjectAnalyticInstaller: field _analyticsObject has no template; analytics are off");
        return;
    }
    Engine::GameObject* sdkObject = Engine::SceneManager::Instantiate(*source);
    // The adapter is handed the SDK of this copy, so the copy must not go away with the scene that
    // was current when it was made.
    Engine::SceneManager::DontDestroyOnLoad(*sdkObject);
    // The adapter's parameter comes from this component, so host must be known to be non-null
    // before host->Sdk() is called below.
    auto* host = sdkObject->GetComponent<Engine::Services::AnalyticsSdkObject>();
    if (!host) {
        Engine::Log::Error("ProjectAnalyticInstaller: the _analyticsObject template \"" + source->Name() +
                           "\" has no AnalyticsSdkObject; analytics are off");
        return;
    }
    // Also under the base adapter interface, which the service collects.
    builder.Register<Analytic::TallyrAdapter>()
        .AsImplementedInterfaces()
        .As<Analytic::IAnalyticAdapter>()
        .WithParameter(host->Sdk());
}

} // namespace Installer::Project
