#pragma once
// Base of scene components of which a scene holds one, reached through a static accessor.
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Utils {

/// T is the derived component. The instance is remembered per T across scene loads and counts as
/// absent once its object is destroyed; the next Instance call then looks for one again.
template <class T>
class Singleton : public Engine::Component {
public:
    /// The scene's instance: the remembered one, else the first T found in the loaded scenes (inactive
    /// ones included), which then gets its AwakeSingleton call. Logs an error and gives nullptr when
    /// the scene holds none.
    static T* Instance() {
        if (!_instance.IsAlive()) {
            T* found = Engine::SceneManager::FindObjectOfType<T>(true);
            if (!found) {
                Engine::Log::Error("Singleton of type " + Engine::Di::TypeName<T>() + " not contains in scene");
                return nullptr;
            }
            _instance = found;
            static_cast<Singleton*>(found)->AwakeSingleton();
        }
        return _instance.Get();
    }

    /// Whether the remembered instance is a live object.
    static bool InstanceIsNotNull() { return _instance.IsAlive(); }

    /// Becomes the instance when none is remembered; a second live instance is reported and stays
    /// in the scene without replacing the first. Derived classes start up in AwakeSingleton.
    void Awake() final {
        if (!_instance.IsAlive()) {
            _instance = static_cast<T*>(this);
            AwakeSingleton();
            return;
        }
        if (_instance.Get() != this)
            Engine::Log::Error("Dublicated singleton instance " + ShortTypeName(), GetGameObject().Name());
    }

protected:
    /// The derived component's start-up, called once when it becomes the instance.
    virtual void AwakeSingleton() {}

private:
    static std::string ShortTypeName() {
        std::string name = Engine::Di::TypeName<T>();
        const auto colon = name.rfind("::", name.find('<'));
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline Engine::Handle<T> _instance;
};

} // namespace Utils
