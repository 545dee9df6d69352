#pragma once
// Scene components: behaviour attached to a game object, called by the frame loop.
#include "engine/core/Cancellation.h"
#include "engine/core/IInjectable.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every scene component. Callbacks of one kind run in creation order; each runs inside
/// an exception boundary. Creation (Awake) runs when a whole tree has been built; Start runs in the
/// frame's delayed-start step before the first Update, never during instantiation.
class Component : public Object, public IInjectable {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    GameObject* gameObject() const { return _gameObject; }
    Transform& GetTransform() const;
    /// Whether the component itself is enabled (its own flag).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Cancelled when the component's game object is destroyed.
    CancellationToken DestroyToken() const;

    template <class T>
    T* GetComponent() const;

    /// Field and method injection from the container; components that take dependencies override it.
    void Inject(Di::IObjectResolver& resolver) override {}

    // Callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false; // OnEnable delivered and OnDisable not yet
};

} // namespace Engine
