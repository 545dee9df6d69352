#pragma once
// Creates the object chosen in the spawn menu where the crosshair hits. The spawn menu chooses; the
// item action CreateItemAction asks for the creation.
#include "Scripts/Core/Factory/IAdapterStrategyFactory.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Db/ObjectData.h"
#include "Scripts/Db/ObjectsData.h"

#include "engine/core/Math.h"
#include "engine/di/Implements.h"
#include "engine/di/Phases.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

#include <memory>

namespace Ui::Sandbox::SpawnMenu {

class ISpawnItemService {
public:
    virtual ~ISpawnItemService() = default;
    /// The chosen record; null only when the catalogue has no default.
    virtual const Engine::Rx::IReadOnlyReactiveProperty<const Db::ObjectData*>& SelectedItem() const = 0;
    /// Chooses the catalogue's default object.
    virtual void SelectDefault() = 0;
    /// Chooses `record`; nothing is created yet.
    virtual void SelectItem(const Db::ObjectData* record) = 0;
    /// Creates the chosen object at the crosshair's hit point.
    virtual void Spawn() = 0;
    /// Executed after each spawn.
    virtual Engine::Rx::ReactiveCommand<>& ObjectSpawn() = 0;
};

class SpawnItemService final : public Engine::Di::Implements<ISpawnItemService, Engine::Di::IDisposable> {
public:
    SpawnItemService(std::shared_ptr<Core::Services::IRayCastService> rayCastService,
                     std::shared_ptr<Core::Factory::IAdapterStrategyFactory> adapterStrategyFactory,
                     std::shared_ptr<Db::IObjectsData> objectsData);

    const Engine::Rx::IReadOnlyReactiveProperty<const Db::ObjectData*>& SelectedItem() const override {
        return _selectedItem;
    }
    void SelectDefault() override;
    void SelectItem(const Db::ObjectData* record) override { _selectedItem.SetValue(record); }
    /// With a record chosen: creates it at the crosshair's hit point (the ray's far point on a miss),
    /// turned to face the aim's horizontal direction, then executes ObjectSpawn. With none, nothing.
    void Spawn() override;
    Engine::Rx::ReactiveCommand<>& ObjectSpawn() override { return _onObjectSpawn; }
    /// Ends SelectedItem and ObjectSpawn.
    void Dispose() override;

    /// The yaw that turns the forward axis (0, 0, 1) onto the horizontal part of `aim`, so a spawned
    /// object always stands upright; identity when the aim has no horizontal part (straight up or down).
    static Engine::Quaternion SpawnRotation(const Engine::Vector3& aim);

private:
    /// The record of the catalogue's default; null when there is none.
    const Db::ObjectData* DefaultSelected() const;

    std::shared_ptr<Core::Services::IRayCastService> _rayCastService;
    std::shared_ptr<Core::Factory::IAdapterStrategyFactory> _adapterStrategyFactory;
    std::shared_ptr<Db::IObjectsData> _objectsData;
    Engine::Rx::ReactiveProperty<const Db::ObjectData*> _selectedItem;
    Engine::Rx::ReactiveCommand<> _onObjectSpawn;
};

} // namespace Ui::Sandbox::SpawnMenu
