/*
 * Walks the action list twice in a scope's life, once to inject and initialise, once to dispose.
 * Null entries are skipped both times, so a gap in the list does no harm.
 */
#include "Scripts/Core/Actions/ScriptableActionsInitializer.h"

namespace Core::Actions {

ScriptableActionsInitializer::ScriptableActionsInitializer(std::shared_ptr<IScriptableActionsData> actionsData,
                                                           std::shared_ptr<Engine::Di::IObjectResolver> resolver)
    : _actionsData(std::move(actionsData)), _resolver(std::move(resolver)) {}

void ScriptableActionsInitializer::Initialize() {
    for (const auto& action : _actionsData->Actions()) {
        if (!action) continue;
        // Injection comes first so that the action's Initialize can already use the injected
        // services.
        _resolver->Inject(*action);
        action->Initialize();
    }
}

void ScriptableActionsInitializer::Dispose() {
    for (const auto& action : _actionsData->Actions())
        if (action) action->Dispose();
}

} // namespace Core::Actions
