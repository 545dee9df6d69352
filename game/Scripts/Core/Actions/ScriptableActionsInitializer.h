#pragma once
// Readies the shared item-action assets for the play scene: injects each with the sandbox scope's
// services and initialises it, in list order; when the scope ends, disposes each, in list order. The
// assets outlive the scene and are readied again each time the play scene is built.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"

#include "engine/di/IObjectResolver.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"

#include <memory>

namespace Core::Actions {

class ScriptableActionsInitializer final
    : public Engine::Di::Implements<Engine::Di::IInitializable, Engine::Di::IDisposable> {
public:
    ScriptableActionsInitializer(std::shared_ptr<IScriptableActionsData> actionsData,
                                 std::shared_ptr<Engine::Di::IObjectResolver> resolver);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<IScriptableActionsData> _actionsData;
    std::shared_ptr<Engine::Di::IObjectResolver> _resolver;
};

} // namespace Core::Actions
