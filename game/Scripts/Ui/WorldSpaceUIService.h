#pragma once
// Screen markers that follow world objects. GetUI rents a marker from the pool of a key; every frame
// the service places each rented marker over the screen point of its target (plus its Offset) as the
// main camera sees it, hides it while that point lies behind the camera, and gives markers back to
// their pools once their owner marks them inactive or their target is destroyed (a frame later).
// The markers live under the holder view's rect, so they show and hide with it.
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Ui/WorldSpaceUI.h"
#include "Scripts/Ui/WorldSpaceUISO.h"
#include "Scripts/Utils/ParamPool.h"

#include "engine/camera/Camera.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/di/TypeName.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Ui {

/// The UI element the markers are placed in (the HUD's marker view).
class IWorldSpaceUiHolder {
public:
    virtual ~IWorldSpaceUiHolder() = default;
    /// The rect the markers are children of; null when it is gone.
    virtual Engine::UI::RectTransform* MarkersParent() const = 0;
};

class IWorldSpaceUIService {
public:
    virtual ~IWorldSpaceUIService() = default;

    /// A marker of `key`'s pool as a T, active and followed from the next tick; null when no pool has
    /// that key, or when the key's template is not a T (that marker goes straight back to its pool).
    template <class T>
    T* GetUI(const std::string& key) {
        WorldSpaceUI* ui = RentUI(key, &IsA<T>, Engine::Di::TypeName<T>());
        return ui ? dynamic_cast<T*>(ui) : nullptr;
    }

protected:
    using TypeTest = bool (*)(const WorldSpaceUI&);
    /// Rents from `key`'s pool; a marker failing `isWanted` is returned at once and null comes back.
    virtual WorldSpaceUI* RentUI(const std::string& key, TypeTest isWanted, const std::string& wantedName) = 0;

private:
    template <class T>
    static bool IsA(const WorldSpaceUI& ui) {
        if constexpr (std::is_same_v<T, WorldSpaceUI>) return true;
        else return dynamic_cast<const T*>(&ui) != nullptr;
    }
};

class WorldSpaceUIService final
    : public Engine::Di::Implements<IWorldSpaceUIService, Engine::Di::IStartable, Engine::Di::ITickable> {
public:
    /// `holders`: the scope's marker view (the UI installer registers it); without one no pool is made
    /// and GetUI hands out nothing.
    WorldSpaceUIService(std::shared_ptr<IWorldSpaceUISO> data,
                        std::vector<std::shared_ptr<IWorldSpaceUiHolder>> holders,
                        std::shared_ptr<Core::CameraSystem::ICameraService> cameraService);

    /// Takes the brain's output camera and makes one pool per table row under the holder.
    void Start() override;
    /// Places, hides and gives back the rented markers.
    void Tick() override;

    /// Markers rented and not yet given back, in rent order.
    const std::vector<Engine::Handle<WorldSpaceUI>>& ActiveUIs() const { return _activeUIs; }

protected:
    WorldSpaceUI* RentUI(const std::string& key, TypeTest isWanted, const std::string& wantedName) override;

private:
    /// The camera the scene is rendered with, taken again from the rig when it is gone.
    Engine::Cameras::Camera* MainCamera();
    /// Over the target's screen point, or hidden while that point is behind the camera.
    void Place(WorldSpaceUI& ui, const Engine::Transform& target, Engine::Cameras::Camera& camera);
    /// Clears IsInactive, shows the marker and stores it in its key's pool.
    void GiveBack(Engine::Handle<WorldSpaceUI> ui);

    std::shared_ptr<IWorldSpaceUISO> _data;
    std::shared_ptr<IWorldSpaceUiHolder> _holder;
    std::shared_ptr<Core::CameraSystem::ICameraService> _cameraService;
    std::unordered_map<std::string, std::unique_ptr<Utils::ParamPool<WorldSpaceUI>>> _pools;
    std::vector<Engine::Handle<WorldSpaceUI>> _activeUIs;
    std::vector<Engine::Handle<WorldSpaceUI>> _toRemove;
    Engine::Handle<Engine::Cameras::Camera> _camera;
};

} // namespace Ui
