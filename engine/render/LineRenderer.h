#pragma once
// A polyline drawn as a camera-facing strip of constant width (the tool's line, beams).
#include "engine/core/Math.h"
#include "engine/render/ActiveSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <optional>
#include <vector>

namespace Engine::Render {

/// Content form ("LineRenderer"): {"points": [[x,y,z]...], "width": 0.05, "endWidth": 0.02, "color": [...],
/// "endColor": [...], "worldSpace": true, "loop": false}. Points are in world space, or in the object's
/// space when "worldSpace" is false.
class LineRenderer : public Component {
public:
    static void Reflect(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(_points.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& point);
    void SetPositions(std::vector<Vector3> points) { _points = std::move(points); }
    const std::vector<Vector3>& Positions() const { return _points; }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;

    float StartWidth() const { return _width; }
    float EndWidth() const { return _endWidth >= 0 ? _endWidth : _width; }
    void SetWidth(float start, float end) {
        _width = start;
        _endWidth = end;
    }
    Color StartColor() const { return _color; }
    Color EndColor() const { return _endColor.value_or(_color); }
    void SetColors(const Color& start, const Color& end) {
        _color = start;
        _endColor = end;
    }
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool world) { _worldSpace = world; }
    /// Whether the last point joins the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    /// The line renderers enabled in an active object now.
    static const std::vector<LineRenderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> _points;
    float _width = 0.05f;
    float _endWidth = -1;
    Color _color;
    std::optional<Color> _endColor;
    bool _worldSpace = true;
    bool _loop = false;
    ActiveSet<LineRenderer> _active;
};

} // namespace Engine::Render
