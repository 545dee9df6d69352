/*
 * Keeps one LineRenderer, made from a template, bent along a curve. DrawLine only stores the
 * control points and shows the line; Tick turns them into positions, so a new curve appears with
 * the next Tick. If Start finds no usable template, the handle stays null and the other methods
 * leave the line alone.
 */
#include "Scripts/Core/Services/LineDrawService.h"

#include "Scripts/Utils/Util.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Core::Services {

LineDrawService::LineDrawService(std::shared_ptr<IDrawLineData> data) : _data(std::move(data)) {}

void LineDrawService::Start() {
    Engine::GameObject* lineTemplate = _data ? _data->LineTemplate() : nullptr;
    if (!lineTemplate) {
        Engine::Log::Error("LineDrawService: the drag data names no line template");
        return;
    }
    Engine::GameObject* line = Engine::SceneManager::Instantiate(*lineTemplate);
    _lineRenderer = line->GetComponent<Engine::Render::LineRenderer>();
    if (!_lineRenderer) {
        Engine::Log::Error("LineDrawService: the line template \"" + lineTemplate->Name() + "\" has no LineRenderer");
        return;
    }
    _lineRenderer->SetPositionCount(LINE_SMOOTHNESS);
    line->SetActive(false);
}

void LineDrawService::Tick() {
    Engine::Render::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    for (int i = 0; i < LINE_SMOOTHNESS; ++i) {
        // Refilled for every point, because GetBezierCurvePoint works in the array itself and
        // leaves its result in element 0.
        _cachePoints = {_start, _mid, _end};
        Utils::Util::GetBezierCurvePoint(_cachePoints, 3, static_cast<float>(i) / LINE_SMOOTHNESS);
        line->SetPosition(i, _cachePoints[0]);
    }
}

void LineDrawService::DrawLine(const Engine::Vector3& start, const Engine::Vector3& mid, const Engine::Vector3& end) {
    if (auto* line = _lineRenderer.Get()) line->GetGameObject().SetActive(true);
    _start = start;
    _mid = mid;
    _end = end;
}

void LineDrawService::DisableLine() {
    if (auto* line = _lineRenderer.Get()) line->GetGameObject().SetActive(false);
}

} // namespace Core::Services
