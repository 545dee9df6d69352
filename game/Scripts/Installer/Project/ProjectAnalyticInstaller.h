#pragma once
// Registers the analytics service and its adapter. The analytics SDK lives on a scene object made from
// the `_analyticsObject` template and kept across scene loads.
#include "Scripts/Installer/SceneInstaller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace Installer::Project {

class ProjectAnalyticInstaller final : public SceneInstaller {
public:
    void Install(Engine::Di::ContainerBuilder& builder) override;
    static void Reflect(Engine::TypeBuilder<ProjectAnalyticInstaller>& b);

private:
    Engine::Handle<Engine::GameObject> _analyticsObject;
};

} // namespace Installer::Project
