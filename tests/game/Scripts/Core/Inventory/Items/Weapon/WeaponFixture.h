#pragma once
// A world for held weapons: the explosives' world (shipped thrown templates, real physics, pinned
// ragdoll bodies whose limbs answer through their colliders) plus the shipped weapon items made by the
// inventory-item factory into a holder's inventory. The holder stands at the origin facing +Z; its
// inventory's origin provider has one origin, "gun", 3 m to its right and 1.5 m up. Besides the shipped barrel and jet bomb, "marker"
// names an entity without a rigid body. Without a camera service every weapon
// sees the third-person view.
#include "game/Scripts/Core/Inventory/Items/Weapon/ExplosiveFixture.h"

#include "Scripts/Core/Factory/InventoryItemsFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Origins/GenericOriginProvider.h"
#include "Scripts/Db/InventoryObjectData.h"

#include <string>

namespace WeaponFixture {

using namespace ExplosiveFixture;
using Core::Inventory::BaseInventory;

class WeaponTest : public ExplosiveTest {
protected:
    static constexpr std::uint32_t HOLDER = 1;

    void SetUp() override {
        ExplosiveTest::SetUp();
        for (const auto& [key, path] : std::vector<std::pair<std::string, std::string>>{
                 {"fists", "templates/items/melee/Fists"},
                 {"grenade_item", "templates/items/throwables/GrenadeItem"},
                 {"c4", "templates/items/throwables/C4"},
                 {"jet_bomb_bay", "templates/items/throwables/JetBombBay"},
                 {"barrel", "templates/props/Barrel"},
                 {"jet_bomb", "templates/heads/JetBomb"}}) {
            GameObject* root = Content::ContentLoader::LoadTemplate(path);
            ASSERT_NE(root, nullptr) << path;
            const bool item = key != "barrel" && key != "jet_bomb";
            factoryData->Entries.push_back(
                {key, root->GetComponent<EntityContext>(),
                 item ? Core::Factory::EntityType::InventoryItem : Core::Factory::EntityType::Object});
        }
        // An entity with no rigid body.
        GameObject* marker = SceneManager::CreateTemplateObject("Marker");
        factoryData->Entries.push_back(
            {"marker", static_cast<EntityContext*>(marker->Attach(std::make_unique<EntityContext>(), false)),
             Core::Factory::EntityType::Object});
        // The same scope as the explosives' world, with the inventory-item factory.
        container->Dispose();
        Di::ContainerBuilder builder;
        builder.RegisterInstance(factoryData).As<Core::Factory::IFactoryData>();
        builder.RegisterInstance(factory).As<Core::Factory::VFXFactory::IVFXFactory>();
        builder.RegisterInstance(sounds).As<Core::Services::IAudioService>();
        builder.Register<Msg::MessageBroker<Core::Entity::Repository::RepositoryEvent>>().AsImplementedInterfaces();
        builder.Register<Core::Entity::Repository::EntityRepository>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ObjectFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ThrowableFactory>().AsImplementedInterfaces();
        builder.Register<Core::Factory::ProjectileFactory>().AsImplementedInterfaces();
        builder.Register<Core::Projectile::ProjectileService>().AsImplementedInterfaces();
        builder.Register<Core::Services::OverlapInteractionService>().AsImplementedInterfaces();
        builder.Register<Core::Factory::InventoryItemsFactory>().AsImplementedInterfaces();
        container = builder.Build();
        behaviour->Behaviours.push_back(Behaviour(DamageType::Melee));

        holder = Body(Vector3(0), HOLDER);
        gun = &GameObject::Create("Gun")->GetTransform();
        gun->SetPosition({3, 1.5f, 0});
        auto* origins = holder->GetGameObject().AddComponent<Core::Inventory::Origins::GenericOriginProvider>();
        origins->Origins.push_back({"gun", gun});
        inventory = holder->GetGameObject().AddComponent<BaseInventory>();
        inventory->OriginProvider = origins;
        holder->Inventory = inventory;
        inventory->Initialize(holder, *container);
    }

    /// Adds the catalogue item `key` with `quantity` to the holder's inventory and answers it as a T.
    template <class T>
    T* Give(const std::string& key, int quantity = 0) {
        FieldJson::Reader records;
        inventory->AddItem(records.Record<Db::InventoryObjectData>(Json{{"Id", key}, {"InventoryObjectId", key}}),
                           quantity);
        for (const auto& entry : inventory->InventoryItems())
            if (entry.Id() == key) return dynamic_cast<T*>(entry.ItemContext.Get());
        return nullptr;
    }
    bool Holds(const std::string& key) const {
        for (const auto& entry : inventory->InventoryItems())
            if (entry.Id() == key) return true;
        return false;
    }
    /// Melee hit sounds the body of `uid` has played (one per limb struck).
    int MeleeHits(std::uint32_t uid) const {
        int n = 0;
        for (const auto& q : sounds->Queued) n += q == "hit_Melee@" + std::to_string(uid);
        return n;
    }

    CharacterContext* holder = nullptr;
    BaseInventory* inventory = nullptr;
    Transform* gun = nullptr;
};

} // namespace WeaponFixture
