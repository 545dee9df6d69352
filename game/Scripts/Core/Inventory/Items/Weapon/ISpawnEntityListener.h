#pragma once
// Told of each entity an entity spawner's activation creates (the AI spawn item tells each new bomb
// its target).
namespace Core::Entity {
class EntityContext;
}

namespace Core::Inventory::Items::Weapon {

class ISpawnEntityListener {
public:
    virtual ~ISpawnEntityListener() = default;
    virtual void OnEntitySpawned(Entity::EntityContext* context) = 0;
};

} // namespace Core::Inventory::Items::Weapon
