#pragma once
// Scene components: behaviour attached to a game object, called by the frame loop.
#include "engine/core/Cancellation.h"
#include "engine/core/IInjectable.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstdint>

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// The callbacks the frame loop calls once per phase run; each phase walks only the components that implement its own.
enum class FrameCallback : std::uint8_t { FixedUpdate, Update, LateUpdate, Count };

/// Base of every scene component. Callbacks of one kind run in creation order; each runs inside
/// an exception boundary. Creation (Awake) runs when a whole tree has been built; Start runs in the
/// frame's delayed-start step before the first Update, never during instantiation.
///
/// The base versions of FixedUpdate, Update and LateUpdate do nothing but tell the frame loop that the
/// component does not implement them: after that first call the phase walks skip it. An override
/// therefore never calls the base version.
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
    virtual void Update() { MarkNotImplemented(FrameCallback::Update); }
    virtual void FixedUpdate() { MarkNotImplemented(FrameCallback::FixedUpdate); }
    virtual void LateUpdate() { MarkNotImplemented(FrameCallback::LateUpdate); }
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

private:
    friend class GameObject;
    friend class SceneManager;
    static constexpr std::uint32_t NOT_LISTED = UINT32_MAX;
    static constexpr std::uint8_t Bit(FrameCallback c) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(c));
    }
    void MarkNotImplemented(FrameCallback c) { _notImplemented |= Bit(c); }

    GameObject* _gameObject = nullptr;
    // Where the component sits in each per-phase callback list of the scene, or NOT_LISTED.
    std::array<std::uint32_t, static_cast<std::size_t>(FrameCallback::Count)> _callbackSlots{NOT_LISTED, NOT_LISTED,
                                                                                             NOT_LISTED};
    std::uint8_t _notImplemented = 0; // FrameCallback bits whose base version ran
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCalled = false; // OnEnable delivered and OnDisable not yet
};

} // namespace Engine
