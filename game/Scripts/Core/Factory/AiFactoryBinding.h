#pragma once
// The steps the AI character and AI head factories share: loading a binding table by id, and
// putting a new controller on a freshly made body.
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Factory/ObjectFactory.h"

#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <string>
#include <unordered_map>

namespace Core::Factory::Detail {

/// Adds each binding under its CharacterId in order; a repeated id is logged and the first kept.
template <class TBinding, class TList>
void LoadAiBindings(const TList& bindings, std::unordered_map<std::string, TBinding>& table) {
    for (const auto& binding : bindings) {
        if (table.contains(binding.CharacterId)) {
            Engine::Log::Error("AI Factory already contains char with id " + binding.CharacterId);
            continue;
        }
        table.emplace(binding.CharacterId, binding);
    }
}

/// Copies the controller template at the pose, injects it, initialises it, binds the body and adds the
/// body to its per-type set. A body of the wrong class (or a missing template) is logged, the stray
/// entity removed, and nothing returned.
template <class TBody, class TAdapter>
TAdapter* BindAiAdapter(Entity::EntityContext* made, TAdapter* adapterTemplate, const std::string& key,
                        const char* bodyKind, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                        Engine::Di::IObjectResolver& resolver, Entity::Repository::IEntityRepository& repository) {
    auto* body = dynamic_cast<TBody*>(made);
    if (!body || !adapterTemplate) {
        Engine::Log::Error(!body ? std::string("Ai factory got no ") + bodyKind + " for " + key
                                 : "Ai factory has no controller template for " + key);
        if (made) DiscardEntity(*made, repository);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::SceneManager::Instantiate(adapterTemplate->GetGameObject(), position, rotation);
    auto* adapter = copy->GetComponent<TAdapter>();
    resolver.Inject(*adapter);
    adapter->Init();
    adapter->SetEntityContext(body);
    repository.AddGenericEntity<TBody>(body);
    return adapter;
}

} // namespace Core::Factory::Detail
