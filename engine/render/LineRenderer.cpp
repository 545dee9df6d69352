/*
 * Stores the polyline's points and hands them out in world space. Local points are converted at
 * each WorldPositions call, so they follow the object when it moves. Enabling and disabling the
 * component puts it into and takes it out of the shared active list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Errors.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Engine::Render {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("points", &LineRenderer::_points)
        .Field("width", &LineRenderer::_width)
        .Field("endWidth", &LineRenderer::_endWidth)
        .Field("color", &LineRenderer::_color)
        .Field("endColor", &LineRenderer::_endColor)
        .Field("worldSpace", &LineRenderer::_worldSpace)
        .Field("loop", &LineRenderer::_loop);
}

// Growing keeps the existing points and shrinking drops them from the end. A negative count is
// refused before the cast, which would turn -1 into a huge size.
void LineRenderer::SetPositionCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("count", std::to_string(count));
    _points.resize(static_cast<std::size_t>(count), Vector3(0));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeException("index", std::to_string(index));
    return _points[static_cast<std::size_t>(index)];
}

// Does not grow the list: with 3 points only indices 0 to 2 are accepted, so SetPositionCount
// comes first.
void LineRenderer::SetPosition(int index, const Vector3& point) {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeException("index", std::to_string(index));
    _points[static_cast<std::size_t>(index)] = point;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Without an object there is no transform to apply, so local points come back unchanged.
    if (_worldSpace || !gameObject()) return _points;
    std::vector<Vector3> out;
    out.reserve(_points.size());
    for (const Vector3& p : _points) out.push_back(GetTransform().TransformPoint(p));
    return out;
}

const std::vector<LineRenderer*>& LineRenderer::Active() { return ActiveSet<LineRenderer>::Items(); }

void LineRenderer::OnEnable() { _active.Join(this); }

void LineRenderer::OnDisable() { _active.Leave(); }

} // namespace Engine::Render
