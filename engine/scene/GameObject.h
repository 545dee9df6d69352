#pragma once
// A named node of a scene: layer, active flag, a transform and an ordered list of components.
#include "engine/core/Cancellation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    /// Makes an object in the active scene (or in `scene`); it lives until destroyed.
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Transform* transform() const { return _transform; }

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// The object's own active flag.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active (templates are never active in the hierarchy). Kept up to
    /// date over the whole subtree on every change of an active flag, a parent or a scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const { return _isTemplate; }

    /// Cancelled when this object is destroyed.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

    /// Adds a component; it gets its creation call at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Attaches an existing component (used by content loading and copies).
    Component* Attach(std::unique_ptr<Component> component, bool awake = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    /// Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy() && !_isTemplate) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : _transform->Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.ActiveInHierarchy() && !go._isTemplate) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class SceneManager;
    friend class Component;
    friend class Transform;
    GameObject();
    /// Recomputes the cached active-in-hierarchy flag of this object and its subtree from the parent's.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy() && !_isTemplate) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (auto* child : _transform->Children()) child->GetGameObject().CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    Scene* _scene = nullptr;
    CancellationSource _destroySource;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

} // namespace Engine
