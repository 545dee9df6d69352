#pragma once
// Sensors that find targets with a physics query: a ColliderDetection scans periodically into a small
// preallocated buffer of colliders and hands each scan to its registered handlers; an observer turns
// what was seen into candidates of the AI's target selector.
#include "Scripts/Core/Entity/Ai/Faction.h"
#include "Scripts/Core/Entity/Ai/Sensor/ScanLoop.h"

#include "engine/bt/Blackboard.h"
#include "engine/core/Math.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Core::Entity::Characters::Adapters {
class IEntityAdapter;
}

namespace Core::Entity::Ai::TargetFinder {
class AiTargetSelector;
}

namespace Core::Entity::Ai::Sensor {

/// Told of every scan of the sensor it is registered with.
class IColliderDetectionHandler {
public:
    virtual ~IColliderDetectionHandler() = default;
    /// `colliders` holds the scan's buffer; its first `size` entries are valid.
    virtual void OnBufferUpdate(std::span<Engine::Collider* const> colliders, int size) = 0;
};

class ColliderDetection : public Engine::Component {
public:
    static constexpr int DEFAULT_BUFFER_CAPACITY = 4;

    ColliderDetection() = default;
    /// Copies the designer fields; the buffer, handlers and loop belong to one instance.
    ColliderDetection(const ColliderDetection& other);

    /// Starts the scan loop (fire-and-forget); a loop already running is kept.
    void Scanning();
    /// The running loop ends before its next wait.
    void StopScan() { _scan.ShouldStopScanning = true; }
    bool IsScanning() const { return _scan.IsScanning; }
    /// Appends `handler`; it is told of every later scan.
    void AddListener(IColliderDetectionHandler* handler);
    void RemoveListener(IColliderDetectionHandler* handler);

    /// One scan now: clears the buffer, fills it by Detect and hands it on.
    void Scan();
    /// The buffer of the last scan (its first BufferSize entries are valid).
    std::span<Engine::Collider* const> Buffer() const { return _buffer; }
    int BufferSize() const { return _bufferSize; }

    static void Reflect(Engine::TypeBuilder<ColliderDetection>& b);

    /// Minimum (x) and maximum (y) seconds between scans (designer-set).
    Engine::Vector2 _scanPeriod{1, 1};
    /// Colliders seen at most per scan (designer-set).
    int _bufferCapacity = DEFAULT_BUFFER_CAPACITY;

protected:
    /// Makes the buffer.
    void Awake() override;
    /// Tells every handler, in registration order.
    virtual void OnBufferUpdate(int bufferSize, std::span<Engine::Collider* const> buffer);
    /// Writes what is seen into `buffer`; returns the count written.
    virtual int Detect(std::span<Engine::Collider*> buffer) = 0;

private:
    void EnsureBuffer();

    ScanState _scan;
    std::vector<Engine::Collider*> _buffer;
    int _bufferSize = 0;
    std::vector<IColliderDetectionHandler*> _handlers;
};

/// Sees the colliders within a sphere around a point.
class OverlapDetection final : public ColliderDetection {
public:
    OverlapDetection() = default;
    OverlapDetection(const OverlapDetection& other) = default;

    static void Reflect(Engine::TypeBuilder<OverlapDetection>& b);

    /// The sphere's centre; the sensor's own object when unset (designer-set).
    Engine::Handle<Engine::Transform> _detectionPoint;
    float _radius = 0;
    /// Layers seen (designer-set).
    int _layer = Engine::Physics::ALL_LAYERS;
    /// Whether trigger colliders are seen (designer-set).
    bool _triggerInteraction = false;

protected:
    /// The physics engine's sphere overlap into the buffer.
    int Detect(std::span<Engine::Collider*> buffer) override;
};

/// A handler that registers with its sensor while it is enabled.
class ColliderDetectionObserver : public Engine::Component, public IColliderDetectionHandler {
public:
    static void Reflect(Engine::TypeBuilder<ColliderDetectionObserver>& b);

    /// The sensor it listens to (designer-set).
    Engine::Handle<ColliderDetection> _colliderDetection;

protected:
    ColliderDetectionObserver() = default;
    ColliderDetectionObserver(const ColliderDetectionObserver& other)
        : Engine::Component(other), _colliderDetection(other._colliderDetection) {}

    void OnEnable() override;
    void OnDisable() override;
};

/// Makes the living entities of its factions that the sensor sees candidates of the target selector,
/// while its blackboard variable holds no target (the tree clears it when it gives a target up).
class BlackboardAiTargetObserver final : public ColliderDetectionObserver {
public:
    BlackboardAiTargetObserver() = default;
    BlackboardAiTargetObserver(const BlackboardAiTargetObserver& other);

    void OnBufferUpdate(std::span<Engine::Collider* const> colliders, int size) override;

    static void Reflect(Engine::TypeBuilder<BlackboardAiTargetObserver>& b);

    /// A blackboard variable of type "IAiTarget" (designer-set).
    std::string _parameterName;
    Engine::Handle<Engine::Bt::Blackboard> _blackboard;
    Engine::Handle<TargetFinder::AiTargetSelector> _aiTargetSelector;
    /// Factions whose entities become candidates (designer-set).
    Faction TargetFaction = Faction::None;

protected:
    /// Looks up the variable and starts the sensor's loop.
    void Start() override;

private:
    /// Candidate of the adapter's entity when it is of a hunted faction and yields a target.
    void SetVar(Characters::Adapters::IEntityAdapter& adapter);

    Engine::Bt::Variable* _variable = nullptr;
};

} // namespace Core::Entity::Ai::Sensor
