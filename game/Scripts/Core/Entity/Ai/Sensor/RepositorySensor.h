#pragma once
// Sensors that walk one of the registry's live sets periodically; the AI character's sensor looks for
// a live head that it can see and makes it the target while it holds none.
#include "Scripts/Core/Entity/Ai/Sensor/ScanLoop.h"
#include "Scripts/Core/Entity/Head/HeadContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"

#include "engine/bt/Blackboard.h"
#include "engine/core/Math.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Queries.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <string>

namespace Core::Entity::Ai::Sensor {

template <class T>
class AbstractRepositorySensor : public Engine::Component {
public:
    /// Starts the scan loop (fire-and-forget); a loop already running is kept.
    void Scanning() {
        StartScanLoop(_scan, _scanPeriod, DestroyToken(), [this] {
            if (_observedCollection) OnBufferUpdate(*_observedCollection);
        });
    }
    /// The running loop ends before its next wait.
    void StopScan() { _scan.ShouldStopScanning = true; }
    bool IsScanning() const { return _scan.IsScanning; }
    /// The registry's live set of T (not a copy); empty before the first frame.
    const std::optional<Repository::EntityCollection<T>>& ObservedCollection() const { return _observedCollection; }

    /// Takes the registry.
    void Inject(Engine::Di::IObjectResolver& resolver) override {
        _entityRepository = resolver.TryResolve<Repository::IEntityRepository>();
    }

    static void Reflect(Engine::TypeBuilder<AbstractRepositorySensor>& b) {
        b.Field("_scanPeriod", &AbstractRepositorySensor::_scanPeriod);
    }

    /// Minimum (x) and maximum (y) seconds between scans (designer-set).
    Engine::Vector2 _scanPeriod{1, 1};

protected:
    AbstractRepositorySensor() = default;
    AbstractRepositorySensor(const AbstractRepositorySensor& other)
        : Engine::Component(other), _scanPeriod(other._scanPeriod) {}

    void Start() override { Init(); }
    /// Takes the live set, then OnInit.
    void Init() {
        if (_entityRepository) _observedCollection = _entityRepository->template GetGenericEntities<T>();
        OnInit();
    }
    virtual void OnInit() = 0;
    /// One scan over the live set.
    virtual void OnBufferUpdate(Repository::EntityCollection<T>& observedCollection) = 0;

    std::shared_ptr<Repository::IEntityRepository> _entityRepository;

private:
    ScanState _scan;
    std::optional<Repository::EntityCollection<T>> _observedCollection;
};

/// The AI character's eyes: the first live head of the registry's order that stands within its view
/// cone and range (or within its awareness distance, in any direction) with no wall of envMask between
/// becomes the blackboard target, unless the variable holds a live target already.
class CharacterAiAdapterRepSensor final : public AbstractRepositorySensor<Head::HeadContext> {
public:
    CharacterAiAdapterRepSensor() = default;
    CharacterAiAdapterRepSensor(const CharacterAiAdapterRepSensor& other);

    /// Whether `head` is alive and seen.
    bool ValidateContext(Head::HeadContext& head) const;

    static void Reflect(Engine::TypeBuilder<CharacterAiAdapterRepSensor>& b);

    /// A blackboard variable of type "IAiTarget" (designer-set).
    std::string _parameterName;
    Engine::Handle<Engine::Bt::Blackboard> _blackboard;
    float maxDistance = 50;
    /// Layers that hide a head (designer-set).
    int envMask = Engine::Physics::ALL_LAYERS;
    /// Heads nearer than this are seen in any direction.
    float awarnessDistance = 0;
    /// Degrees to each side of forward.
    float viewAngle = 70;
    /// Added to both ends of the sight line.
    Engine::Vector3 offset{0};

protected:
    /// Looks up the variable and starts the loop.
    void OnInit() override;
    void OnBufferUpdate(Repository::EntityCollection<Head::HeadContext>& heads) override;

private:
    void SetTarget(Head::HeadContext& head);

    Engine::Bt::Variable* _variable = nullptr;
};

} // namespace Core::Entity::Ai::Sensor
