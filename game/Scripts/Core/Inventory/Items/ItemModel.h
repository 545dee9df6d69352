#pragma once
// The model of a held item, as a scene component on the model's template: the points the hands grip,
// the muzzle or spawn point, and the sounds the physics tool plays with it.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace Core::Inventory::Items {

class ItemModel : public Engine::Component {
public:
    /// Where the first hand grips (the rig "firstGrip" reaches for it); absent when the model has none.
    Engine::Transform* FirstGripPoint() const { return _firstGripPoint.Get(); }
    /// Where the second hand grips (the rig "secondGrip").
    Engine::Transform* SecondGripPoint() const { return _secondGripPoint.Get(); }

    /// The muzzle or spawn point of the item.
    Engine::Handle<Engine::Transform> Origin;
    std::shared_ptr<Engine::Audio::AudioClip> InteractSound;
    std::shared_ptr<Engine::Audio::AudioClip> SpawnSound;
    std::shared_ptr<Engine::Audio::AudioClip> RemoveSound;

    static void Reflect(Engine::TypeBuilder<ItemModel>& b);

private:
    Engine::Handle<Engine::Transform> _firstGripPoint;
    Engine::Handle<Engine::Transform> _secondGripPoint;
};

} // namespace Core::Inventory::Items
