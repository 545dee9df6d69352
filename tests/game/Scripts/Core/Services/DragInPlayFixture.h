#pragma once
// The running game with the player's body holding its physics tool: helpers that stand things on the
// crosshair ray, work the tool's buttons through the player's input and read the drag service.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/Entity/EntityContext.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/Weapon/GravyGun.h"
#include "Scripts/Core/Services/DeleteItemService.h"
#include "Scripts/Core/Services/DragInteractionService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Utils/Constants/Layers.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

class DragInPlayFixture : public PlayerGameFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayerGameFixture::SetUp());
        ASSERT_NE(Body(), nullptr);
        drag = Sandbox()->Resolve<Core::Services::IDragInteractionService>();
        deleteService = Sandbox()->Resolve<Core::Services::IDeleteItemService>();
        rayCast = Sandbox()->Resolve<Core::Services::IRayCastService>();
        RunFrames(2);
    }

    Core::Entity::Characters::CharacterContext* PlayerBody() const { return Body(); }
    static std::shared_ptr<Engine::Di::Container> Scope() { return Sandbox(); }
    /// Runs `n` frames of the game.
    static void Step(int n) { RunFrames(n); }
    /// The camera brain, whose forward axis the crosshair ray follows.
    Engine::Transform& Camera() const { return cameraService->CurrentBrain()->GetTransform(); }
    Engine::Vector3 Forward() const { return Camera().Rotation() * Engine::Math::Forward; }
    /// The point `distance` metres ahead of the camera on the crosshair ray.
    Engine::Vector3 OnCrosshair(float distance) const { return Camera().Position() + Forward() * distance; }

    /// An object of factory key `key` whose centre stands `distance` metres ahead on the crosshair.
    Core::Entity::EntityContext* SpawnOnCrosshair(const std::string& key, float distance) {
        auto factory = Sandbox()->Resolve<Core::Factory::IObjectFactory>();
        return factory->CreateObject(key, OnCrosshair(distance));
    }
    /// A static block of the environment layer, `size` big, centred `distance` metres ahead and facing the camera.
    Engine::GameObject* WallOnCrosshair(float distance, const Engine::Vector3& size) {
        auto* wall = Engine::GameObject::Create("TestWall");
        wall->SetLayer(Utils::Constants::Layers::EnvironmentLayer());
        wall->GetTransform().SetPosition(OnCrosshair(distance));
        wall->GetTransform().SetRotation(Camera().Rotation());
        wall->AddComponent<Engine::Physics::BoxCollider>()->SetSize(size);
        return wall;
    }

    /// Selects the body's physics tool (failing the test when it has none).
    Core::Inventory::Items::Weapon::GravyGun* SelectTool() {
        auto* inventory = Body()->Inventory.Get();
        if (!inventory || !inventory->TrySelectItem("gravy_gun")) {
            ADD_FAILURE() << "the body carries the physics tool";
            return nullptr;
        }
        RunFrames(1);
        return dynamic_cast<Core::Inventory::Items::Weapon::GravyGun*>(inventory->SelectedItem());
    }
    /// Holds or lets go of the tool's drag button as the player's device would.
    void HoldDragButton(bool held) {
        if (held) input->Held.insert("MainAction");
        else input->Held.erase("MainAction");
    }
    Core::Services::DragInteractor& Interactor() { return drag->DragInteractor(); }
    /// The rigid body the drag holds now; null when it holds nothing.
    Engine::Physics::Rigidbody* HeldBody() {
        auto* interaction = Interactor().CurrentInteraction();
        return interaction ? interaction->Rigidbody() : nullptr;
    }

    std::shared_ptr<Core::Services::IDragInteractionService> drag;
    std::shared_ptr<Core::Services::IDeleteItemService> deleteService;
    std::shared_ptr<Core::Services::IRayCastService> rayCast;
};
