#pragma once
// The physics tool's tuning: the grab sweep, the hold distance, the hold drive's limits and the tool
// line's template.
#include "Scripts/Core/Entity/InteractionLogic/DragInteraction.h"

#include "engine/di/Implements.h"
#include "engine/scene/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace Core::Services {

/// The template of the one tool line (an object with a LineRenderer).
class IDrawLineData {
public:
    virtual ~IDrawLineData() = default;
    virtual Engine::GameObject* LineTemplate() const = 0;
};

class IDragInteractionData {
public:
    virtual ~IDragInteractionData() = default;
    /// Radius of the grab sweep along the crosshair ray, m.
    virtual float GrabRadius() const = 0;
    /// Length of the grab sweep, and the farthest hold distance, m.
    virtual float MaxDistance() const = 0;
    /// Metres per second of hold-distance change per unit of the "DistanceChange" axis.
    virtual float DistanceSpeed() const = 0;
    virtual const Entity::InteractionLogic::DragDrive& Drive() const = 0;
};

class DragInteractionData final : public Engine::Asset,
                                  public Engine::Di::Implements<IDrawLineData, IDragInteractionData> {
public:
    Engine::GameObject* LineTemplate() const override { return _lineTemplate.Get(); }
    float GrabRadius() const override { return _grabRadius; }
    float MaxDistance() const override { return _maxDistance; }
    float DistanceSpeed() const override { return _distanceSpeed; }
    const Entity::InteractionLogic::DragDrive& Drive() const override { return _drive; }

    static void Reflect(Engine::TypeBuilder<DragInteractionData>& b);

private:
    Engine::Handle<Engine::GameObject> _lineTemplate;
    float _grabRadius = 0.15f;
    float _maxDistance = 100;
    float _distanceSpeed = 10;
    Entity::InteractionLogic::DragDrive _drive;
};

} // namespace Core::Services
