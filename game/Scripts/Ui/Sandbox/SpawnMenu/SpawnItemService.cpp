/*
 * Keeps the chosen record in a reactive property, starting from the catalogue's default, and turns
 * it into an object on Spawn. Spawn reads the hit point and the aim at the moment of the call, not
 * when the record was chosen.
 */
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"

#include <cmath>

namespace Ui::Sandbox::SpawnMenu {

namespace {
/// Below this horizontal length the aim is taken as straight up or down.
constexpr float MIN_HORIZONTAL = Engine::Math::EPSILON_NORMALIZE;
} // namespace

// DefaultSelected reads _objectsData, so that member must stay declared before _selectedItem.
SpawnItemService::SpawnItemService(std::shared_ptr<Core::Services::IRayCastService> rayCastService,
                                   std::shared_ptr<Core::Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                                   std::shared_ptr<Db::IObjectsData> objectsData)
    : _rayCastService(std::move(rayCastService)), _adapterStrategyFactory(std::move(adapterStrategyFactory)),
      _objectsData(std::move(objectsData)), _selectedItem(DefaultSelected()) {}

const Db::ObjectData* SpawnItemService::DefaultSelected() const {
    const auto& so = _objectsData ? _objectsData->DefaultSelected() : nullptr;
    return so ? so->ObjectData() : nullptr;
}

void SpawnItemService::SelectDefault() { SelectItem(DefaultSelected()); }

Engine::Quaternion SpawnItemService::SpawnRotation(const Engine::Vector3& aim) {
    // Without a usable horizontal direction the yaw would be arbitrary; NaN needs its own test
    // because it fails every comparison.
    if (!std::isfinite(aim.x) || !std::isfinite(aim.z) || std::hypot(aim.x, aim.z) <= MIN_HORIZONTAL)
        return Engine::Math::Identity();
    // With x first the angle is measured from the forward axis: aim (0, 0, 1) gives 0 degrees and
    // (1, 0, 0) gives 90.
    const float yaw = std::atan2(aim.x, aim.z) * Engine::Math::RAD2DEG;
    return Engine::Math::AngleAxis(yaw, Engine::Math::Up);
}

void SpawnItemService::Spawn() {
    const Db::ObjectData* record = _selectedItem.Value();
    if (!record) return;
    _adapterStrategyFactory->CreateObject(record, _rayCastService->CurrentHitPoint(),
                                          SpawnRotation(_rayCastService->RayDir()));
    _onObjectSpawn.Execute();
}

void SpawnItemService::Dispose() {
    _selectedItem.Dispose();
    _onObjectSpawn.Dispose();
}

} // namespace Ui::Sandbox::SpawnMenu
