#pragma once
// A spawn point of a catalogue object at the point's pose; it removes itself within a second of acting.
#include "Scripts/Common/SpawnPoint/SpawnPoint.h"
#include "Scripts/Db/ItemObject.h"

#include "engine/scene/Reflection.h"

namespace Common::SpawnPoint {

class ObjectSpawnPoint final : public SpawnPoint {
public:
    /// Least and most seconds of game time between acting and the point's removal.
    static constexpr float MIN_DESTROY_DELAY = 0.01f;
    static constexpr float MAX_DESTROY_DELAY = 1.0f;

    /// The object of the record at the point's position and rotation, then the point's object is
    /// destroyed after a random delay between MIN_DESTROY_DELAY and MAX_DESTROY_DELAY.
    void Create(Core::Factory::IAdapterStrategyFactory& factory) override;

    static void Reflect(Engine::TypeBuilder<ObjectSpawnPoint>& b);

private:
    Db::ItemObject _objectData;
};

} // namespace Common::SpawnPoint
