#pragma once
// The one tool line of the scene: a quadratic Bezier curve through three control points, redrawn
// every frame from the last points given; the last caller wins. Its LINE_SMOOTHNESS points sit at
// t = i / LINE_SMOOTHNESS, so the last one lies at t = 0.95, just short of the end point.
#include "Scripts/Core/Services/DragInteractionData.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"

#include <array>
#include <memory>

namespace Core::Services {

class ILineDrawService {
public:
    virtual ~ILineDrawService() = default;
    /// Shows the line and sets its control points.
    virtual void DrawLine(const Engine::Vector3& start, const Engine::Vector3& mid, const Engine::Vector3& end) = 0;
    /// Hides the line.
    virtual void DisableLine() = 0;
};

class LineDrawService final
    : public Engine::Di::Implements<ILineDrawService, Engine::Di::IStartable, Engine::Di::ITickable> {
public:
    static constexpr int LINE_SMOOTHNESS = 20;

    explicit LineDrawService(std::shared_ptr<IDrawLineData> data);

    /// Makes the line from the data's template, with LINE_SMOOTHNESS points, hidden.
    void Start() override;
    /// Writes the curve's points into the line, shown or not.
    void Tick() override;
    void DrawLine(const Engine::Vector3& start, const Engine::Vector3& mid, const Engine::Vector3& end) override;
    void DisableLine() override;

    /// The line; null before Start or without a template.
    Engine::Render::LineRenderer* Line() const { return _lineRenderer.Get(); }

private:
    std::shared_ptr<IDrawLineData> _data;
    std::array<Engine::Vector3, 3> _cachePoints{};
    Engine::Handle<Engine::Render::LineRenderer> _lineRenderer;
    Engine::Vector3 _start{0};
    Engine::Vector3 _mid{0};
    Engine::Vector3 _end{0};
};

} // namespace Core::Services
