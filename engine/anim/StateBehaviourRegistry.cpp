/*
 * Stores behaviour types by name in a map built on first use, so it is ready even during static
 * initialisation.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <map>

namespace Engine::Anim {

namespace {
std::map<std::string, StateBehaviourType>& Types() {
    static std::map<std::string, StateBehaviourType> types;
    return types;
}
} // namespace

const StateBehaviourType* StateBehaviourRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

void StateBehaviourRegistry::Add(StateBehaviourType type) {
    std::string name = type.Name;
    // Re-registering a name overwrites its entry in place; pointers from Find stay valid.
    Types()[name] = std::move(type);
}

} // namespace Engine::Anim
