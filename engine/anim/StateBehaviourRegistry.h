#pragma once
// The state behaviour types content may name, each with its designer-set fields.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Anim {

struct StateBehaviourType {
    std::string Name;
    std::vector<FieldInfo> Fields;
    std::function<std::unique_ptr<StateMachineBehaviour>()> Create;
    std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> Clone;
    /// The registered type's object behind a base pointer (for the field readers).
    std::function<void*(StateMachineBehaviour*)> Self;
};

class StateBehaviourRegistry {
public:
    /// Registers T (default-constructible and copyable, with an optional static Reflect) under `name`.
    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        StateBehaviourType type;
        type.Name = name;
        type.Fields = ReflectFields<T>();
        type.Create = [] { return std::make_unique<T>(); };
        type.Clone = [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
            return std::make_unique<T>(static_cast<const T&>(b));
        };
        type.Self = [](StateMachineBehaviour* b) -> void* { return static_cast<void*>(static_cast<T*>(b)); };
        Add(std::move(type));
    }
    static const StateBehaviourType* Find(const std::string& name);

private:
    static void Add(StateBehaviourType type);
};

} // namespace Engine::Anim
