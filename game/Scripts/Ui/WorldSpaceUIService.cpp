/*
 * Lends out pooled screen markers by key and keeps them over their world targets. Start builds the
 * pools under the holder's parent, RentUI takes a copy and lists it as active, and Tick places the
 * active markers and gives back the inactive ones. Start has to run before RentUI, which returns
 * null for a key without a pool.
 */
#include "Scripts/Ui/WorldSpaceUIService.h"

#include "Scripts/Core/Entity/LifeEntity.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Ui {

// Only the first holder is used; with an empty list `_holder` is null and Start creates no pools.
WorldSpaceUIService::WorldSpaceUIService(std::shared_ptr<IWorldSpaceUISO> data,
                                         std::vector<std::shared_ptr<IWorldSpaceUiHolder>> holders,
                                         std::shared_ptr<Core::CameraSystem::ICameraService> cameraService)
    : _data(std::move(data)), _holder(holders.empty() ? nullptr : holders.front()),
      _cameraService(std::move(cameraService)) {}

void WorldSpaceUIService::Start() {
    MainCamera();
    Engine::UI::RectTransform* parent = _holder ? _holder->MarkersParent() : nullptr;
    if (!parent) {
        Engine::Log::Info("WorldSpaceUIService: no view holds the screen markers; none will be handed out");
        return;
    }
    const auto& rows = _data->UI();
    _toRemove.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorldSpaceUIData& row = rows[i];
        WorldSpaceUI* element = row.UiElement.Get();
        if (!element) {
            Engine::Log::Error("WorldSpaceUIService: marker \"" + row.Key + "\" (_uis[" + std::to_string(i) +
                               "]) has no template");
            continue;
        }
        if (_pools.contains(row.Key)) {
            Engine::Log::Error("WorldSpaceUIService: a second marker \"" + row.Key + "\" (_uis[" + std::to_string(i) +
                               "]); the first one stays");
            continue;
        }
        _pools.emplace(row.Key, std::make_unique<Utils::ParamPool<WorldSpaceUI>>(element, &parent->GetTransform()));
    }
}

WorldSpaceUI* WorldSpaceUIService::RentUI(const std::string& key, TypeTest isWanted, const std::string& wantedName) {
    auto pool = _pools.find(key);
    if (pool == _pools.end()) return nullptr;
    Engine::Handle<WorldSpaceUI> handle = pool->second->Rent();
    WorldSpaceUI* ui = handle.Get();
    if (!ui) return nullptr;
    // Set before the type test, because GiveBack finds the pool through this key.
    ui->Key = key;
    if (!isWanted(*ui)) {
        Engine::Log::Error("WorldSpaceUIService: marker \"" + key + "\" is not a " + wantedName +
                           "; it goes back to its pool");
        GiveBack(std::move(handle));
        return nullptr;
    }
    // Hidden until the next tick places it: the copy still stands where its last owner left it.
    ui->SetShown(false);
    _activeUIs.push_back(std::move(handle));
    return ui;
}

void WorldSpaceUIService::Tick() {
    Engine::Cameras::Camera* camera = MainCamera();
    bool lostMarkers = false;
    for (const auto& handle : _activeUIs) {
        WorldSpaceUI* ui = handle.Get();
        if (!ui) {
            lostMarkers = true;
            continue;
        }
        Engine::Transform* target = ui->Target.Get();
        // A marker without a target is flagged in this tick and, because of the `continue`,
        // collected in the next: flagged in tick 10, returned in tick 11. An owner must therefore
        // set Target before the first tick after renting.
        if (!target && !ui->IsInactive) {
            ui->IsInactive = true;
            continue;
        }
        if (target && camera) Place(*ui, *target, *camera);
        // Only collected here, since erasing from `_activeUIs` inside the loop would invalidate
        // its iterators.
        if (ui->IsInactive) _toRemove.push_back(handle);
    }
    // Markers destroyed with their holder have no pool to go back to.
    if (lostMarkers) std::erase_if(_activeUIs, [](const Engine::Handle<WorldSpaceUI>& h) { return !h; });
    while (!_toRemove.empty()) {
        Engine::Handle<WorldSpaceUI> handle = std::move(_toRemove.back());
        _toRemove.pop_back();
        auto it = std::find(_activeUIs.begin(), _activeUIs.end(), handle);
        if (it != _activeUIs.end()) _activeUIs.erase(it);
        GiveBack(std::move(handle));
    }
}

Engine::Cameras::Camera* WorldSpaceUIService::MainCamera() {
    // The camera is looked up while the handle is empty, so one destroyed with its scene is
    // replaced on the next call.
    if (!_camera) {
        auto* brain = dynamic_cast<Engine::Cameras::CameraBrain*>(_cameraService->CurrentBrain());
        if (brain) _camera = brain->OutputCamera();
    }
    return _camera.Get();
}

void WorldSpaceUIService::Place(WorldSpaceUI& ui, const Engine::Transform& target, Engine::Cameras::Camera& camera) {
    auto* rect = ui.GetGameObject().GetComponent<Engine::UI::RectTransform>();
    auto* parent = _holder ? _holder->MarkersParent() : nullptr;
    const Engine::Vector3 screen = camera.WorldToScreenPoint(target.Position() + ui.Offset);
    // Behind the camera the projection mirrors the point onto the screen, so such a marker is hidden;
    // so is one whose parent has no screen rect yet (before the first layout pass).
    const bool placeable = screen.z > 0 && rect && parent && parent->IsLaidOut();
    ui.SetShown(placeable);
    if (!placeable) return;

    // Screen points count from the bottom-left corner, the parent's screen rect from the top-left.
    const Engine::UI::Rect& parentRect = parent->ScreenRect();
    const Engine::Vector2 unitScale = parent->UnitScale();
    // Flips the parent's bottom edge to count from the screen's bottom. With a screen 1080 high
    // and YMax 980 it is 100; for a parent left edge of 60 and a unit scale of 2, the screen point
    // (960, 640) becomes (450, 270).
    const float parentBottom = Engine::UI::UiSystem::ScreenSize().y - parentRect.YMax();
    // With both anchors on the parent's bottom-left corner, the anchored position is an offset
    // from that corner.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({(screen.x - parentRect.x) / unitScale.x, (screen.y - parentBottom) / unitScale.y});
}

void WorldSpaceUIService::GiveBack(Engine::Handle<WorldSpaceUI> handle) {
    WorldSpaceUI* ui = handle.Get();
    if (!ui) return;
    // Cleared before the copy is pooled, or the next owner's marker would be sent back on its
    // first tick.
    ui->IsInactive = false;
    // Puts the group's own alpha and flags back, so a copy does not wait in its pool with the
    // hidden state applied.
    ui->SetShown(true);
    auto pool = _pools.find(ui->Key);
    if (pool != _pools.end()) pool->second->Return(std::move(handle));
}

} // namespace Ui
