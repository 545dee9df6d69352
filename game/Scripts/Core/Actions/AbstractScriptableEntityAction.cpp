/*
 * Keeps button state per item uid beside a handle to the bound item, so switching items does not
 * mix their states. SetContext adds records, ForgetContext removes one and Dispose removes all.
 */
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"

#include "engine/scene/FieldTraits.h"

#include "engine/scene/GameObject.h"

namespace Core::Actions {

void AbstractScriptableEntityAction::SetContext(Entity::EntityContext* context) {
    // Binding null only unbinds; the records stay. For an item bound before, try_emplace leaves
    // its LastInput as it was.
    if (context) _settings.try_emplace(context->Uid());
    _currentContext = context;
}

AbstractScriptableEntityAction::InnerSettings* AbstractScriptableEntityAction::CurrentSettings() {
    Entity::EntityContext* context = _currentContext.Get();
    if (!context) return nullptr;
    auto it = _settings.find(context->Uid());
    return it == _settings.end() ? nullptr : &it->second;
}

void AbstractScriptableEntityAction::ForgetContext(std::uint32_t uid) {
    _settings.erase(uid);
    // Compares uids so that forgetting item 7 while item 9 is bound leaves 9 bound.
    Entity::EntityContext* context = _currentContext.Get();
    if (context && context->Uid() == uid) _currentContext.Reset();
}

void AbstractScriptableEntityAction::ThrowWrongItem(Entity::EntityContext& context, const char* expected) const {
    throw Engine::InvalidCastException("Action " + Name() + " cannot drive " + context.GetGameObject().Name() +
                                       ": it is not a " + expected);
}

void AbstractScriptableEntityAction::Dispose() {
    _settings.clear();
    _currentContext.Reset();
}

void ScriptableActionsData::Reflect(Engine::TypeBuilder<ScriptableActionsData>& b) {
    b.Field("_abstractScriptableEntityActions", &ScriptableActionsData::_abstractScriptableEntityActions);
}

} // namespace Core::Actions
