// A scripted session of the shipped game, headless, fed by the timeline tests/game/scripts/
// weapons_session.json through --script as a player's device would be: the pistolman holds the fire
// button for 4 s at a standing body on the crosshair, then taps the weapon switch. The game state must
// show the road of a shot end to end: the body raised its aim, its pistol's bullets went where the
// crosshair points, the body ahead lost health to them and died, and the switch selected the next item
// of the inventory.
#include "game/ScriptedSessionFixture.h"

#include "Scripts/Core/Entity/Characters/Adapters/AimController.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Core/Factory/ObjectFactory.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

constexpr int SESSION_FRAMES = 420;
/// The frame the test stands the target on the crosshair, before the script presses fire.
constexpr int TARGET_FRAME = 60;
/// How far ahead of the camera the target stands, metres.
constexpr float TARGET_DISTANCE = 6;

class WeaponsSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override { StartSession("weapons_session.json", 11); }
};

TEST_F(WeaponsSessionTest, TheScriptedPlayerShootsTheBodyOnTheCrosshairThenSwitchesItsWeapon) {
    Handle<Core::Entity::Characters::CharacterContext> target;
    float full = 0;
    bool aimed = false;
    std::string firstItem;
    for (int frame = 1; frame <= SESSION_FRAMES; ++frame) {
        Application::Frame(1.0f / 60.0f);
        auto* controller = Controller();
        auto* body = controller ? controller->CurrentContext() : nullptr;
        if (!body) continue;
        if (frame == TARGET_FRAME) {
            // A new body holds its physics tool; the player takes up the pistol before firing.
            ASSERT_TRUE(body->Inventory->TrySelectItem("pistol"));
            auto* selected = body->Inventory->SelectedItem();
            ASSERT_NE(selected, nullptr) << "the body holds its first item";
            firstItem = selected->ItemId;
            const Transform& camera =
                Sandbox()->Resolve<Core::CameraSystem::ICameraService>()->CurrentBrain()->GetTransform();
            const Vector3 flat = glm::normalize(Vector3(camera.Forward().x, 0, camera.Forward().z));
            Vector3 feet = camera.Position() + flat * TARGET_DISTANCE;
            feet.y = controller->GetTransform().Position().y;
            target = dynamic_cast<Core::Entity::Characters::CharacterContext*>(
                Sandbox()->Resolve<Core::Factory::IObjectFactory>()->CreateObject("pistolman", feet,
                                                                                  glm::quatLookAt(-flat, Math::Up)));
            ASSERT_TRUE(target) << "the target stands";
        }
        if (frame == TARGET_FRAME + 20 && target) full = target->CharacterHealth().CurrentHealth();
        if (frame > 90 && frame < 330) aimed |= controller->AimController->IsAiming()->Value();
    }
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    auto* body = controller->CurrentContext();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(firstItem, "pistol");
    EXPECT_TRUE(aimed) << "holding fire raised the aim";
    ASSERT_TRUE(target);
    EXPECT_GT(full, 0);
    EXPECT_LT(target->CharacterHealth().CurrentHealth(), full) << "the bullets hit the body ahead";
    EXPECT_TRUE(target->Health().IsDeath()) << "4 s of pistol fire kill it";
    auto* selected = body->Inventory->SelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected->ItemId, firstItem) << "the switch selected the next item";
    EXPECT_FALSE(body->Health().IsDeath()) << "the shooter is unharmed";
}

} // namespace
