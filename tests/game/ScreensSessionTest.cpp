// A scripted session of the shipped game worked by fingers alone, headless at 1280x720: the timeline
// tests/game/scripts/screens_session.json puts fingers on the screen through --script, and they reach
// the HUD, the menus and the touch controls the way a phone's touches do. Step by step the game state
// must show what the player asked for: the spawn menu open from its tab, the crate chosen on the props
// page, the physics tool taken from the inventory strip, one crate made at the crosshair, held and
// flung, a second made where the crosshair then points and deleted, the rifleman chosen and played, and, once the test ends his life (no control does),
// the death window and then the character menu.
#include "game/ScriptedSessionFixture.h"

#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Core/Entity/Characters/CharacterContext.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Services/DragInteractionService.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Core/Services/RayCastInteractionService.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class ScreensSessionTest : public ScriptedSessionFixture {
protected:
    void SetUp() override { StartSession("screens_session.json", 7); }

    template <class T>
    static std::shared_ptr<T> Get() {
        return Sandbox()->Resolve<T>();
    }
    static std::string OpenedMenu() { return Get<Core::Services::IMenuPanelService>()->OpenedWindow().Value(); }
    static std::string TopWindow() {
        const auto& stack = Get<WirraUi::IWindowsController>()->Windows();
        return stack.empty() ? "" : stack.back()->Name();
    }
    static std::set<Core::Entity::EntityContext*> Entities() {
        std::set<Core::Entity::EntityContext*> all;
        for (auto* e : Get<Core::Entity::Repository::IEntityRepository>()->EntityContexts()) all.insert(e);
        return all;
    }
    static Core::Entity::Characters::CharacterContext* Body() {
        return Controller() ? Controller()->CurrentContext() : nullptr;
    }
    static std::string Lower(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    }
};

/// The frame after which each step of the timeline has had its effect.
constexpr int MENU_OPEN = 64, PROPS_PAGE = 84, PROP_CHOSEN = 104, MENU_CLOSED = 124, OTHER_ITEM = 144, TOOL_ITEM = 154,
              SPAWNED = 165, HELD = 225, FLUNG = 244, SECOND_SPAWNED = 268, DELETED = 290, CHARACTERS = 304,
              CHOSEN = 324, PLAYED = 344, KILLED = 380, DEATH_WINDOW = 382, DEATH_WAIT_FRAMES = 150;

TEST_F(ScreensSessionTest, EveryScreenAndToolWorksByTouchAlone) {
    const auto keystash = [] { return Get<Core::Keystash::IKeystashManager>(); };
    auto run = [](int to) {
        while (Time::FrameCount() < to) Application::Frame(1.0f / 60.0f);
    };
    auto heldItem = [] {
        auto* body = Body();
        auto* inventory = body ? body->Inventory.Get() : nullptr;
        auto* item = inventory ? inventory->SelectedItem() : nullptr;
        return item ? item->ItemId : std::string("none");
    };
    run(MENU_OPEN - 6);
    ASSERT_NE(Body(), nullptr) << "the first body is up before the first touch";
    auto* firstBody = Body();
    EXPECT_EQ(TopWindow(), "SandboxMainWindow");
    ASSERT_EQ(heldItem(), "gravy_gun") << "the body starts with its physics tool";
    const auto spawnItems = Get<Ui::Sandbox::SpawnMenu::ISpawnItemService>();
    ASSERT_NE(spawnItems->SelectedItem().Value()->Id(), "barrel") << "the default is another prop";

    run(MENU_OPEN);
    EXPECT_EQ(OpenedMenu(), "SpawnMenuWindow") << "the spawn tab opened the spawn menu";
    EXPECT_EQ(TopWindow(), "SpawnMenuWindow");
    run(PROPS_PAGE);
    auto menu = Get<Ui::Sandbox::SpawnMenu::SpawnMenuController>();
    ASSERT_NE(menu->SelectedPanel(), nullptr);
    EXPECT_EQ(menu->SelectedPanel()->ItemsPanel().PanelId, "props") << "the props tab opened its page";
    run(PROP_CHOSEN);
    EXPECT_EQ(spawnItems->SelectedItem().Value()->Id(), "barrel") << "a tap on the barrel chose it";
    run(MENU_CLOSED);
    EXPECT_EQ(OpenedMenu(), "") << "the hide button closed the menu";
    EXPECT_EQ(TopWindow(), "SandboxMainWindow");

    run(OTHER_ITEM);
    EXPECT_EQ(heldItem(), "pistol") << "a tap on the strip's pistol selected it";
    run(TOOL_ITEM);
    EXPECT_EQ(heldItem(), "gravy_gun") << "and a tap on the tool took the tool back";

    const auto before = Entities();
    const Vector3 hit = Get<Core::Services::IRayCastService>()->CurrentHitPoint();
    run(SPAWNED);
    std::vector<Core::Entity::EntityContext*> made;
    for (auto* e : Entities())
        if (!before.contains(e)) made.push_back(e);
    ASSERT_EQ(made.size(), 1u) << "the spawn button made one object";
    auto* prop = made[0];
    EXPECT_NE(Lower(prop->GetGameObject().Name()).find("barrel"), std::string::npos) << prop->GetGameObject().Name();
    EXPECT_LT(Math::Distance(prop->GetTransform().Position(), hit), 1.0f) << "at the crosshair";
    const Handle<GameObject> propObject(&prop->GetGameObject());

    run(HELD);
    auto drag = Get<Core::Services::IDragInteractionService>();
    ASSERT_TRUE(drag->DragInteractor().InDrag()) << "holding the drag button grabbed it";
    ASSERT_NE(drag->DragInteractor().CurrentInteraction(), nullptr);
    bool heldIsProp = false;
    for (Transform* t = &drag->DragInteractor().CurrentInteraction()->GetGameObject().GetTransform(); t;
         t = t->Parent())
        heldIsProp |= &t->GetGameObject() == propObject.Get();
    EXPECT_TRUE(heldIsProp) << "the barrel is the held object";
    const Vector3 heldAt = prop->GetTransform().Position();

    run(FLUNG);
    EXPECT_FALSE(drag->DragInteractor().InDrag()) << "letting go dropped it";
    ASSERT_TRUE(propObject.Get());
    auto* body = propObject.Get()->GetComponent<Physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(glm::length(body->Velocity()), 5.0f) << "turning while letting go flung it";
    EXPECT_GT(Math::Distance(prop->GetTransform().Position(), heldAt), 1.0f) << "and it flew off";

    // A second barrel at the crosshair, where the flung one no longer is, for the delete button.
    const auto beforeSecond = Entities();
    run(SECOND_SPAWNED);
    std::vector<Core::Entity::EntityContext*> second;
    for (auto* e : Entities())
        if (!beforeSecond.contains(e)) second.push_back(e);
    ASSERT_EQ(second.size(), 1u) << "the spawn button made one more object";
    const Handle<GameObject> secondObject(&second[0]->GetGameObject());
    run(DELETED);
    EXPECT_FALSE(secondObject.Get()) << "the delete button removed the barrel at the crosshair";
    EXPECT_TRUE(propObject.Get()) << "and not the flung one";
    EXPECT_EQ(Entities(), beforeSecond) << "and nothing else";

    run(CHARACTERS);
    EXPECT_EQ(OpenedMenu(), "CharacterMenuWindow") << "the character tab opened the character menu";
    run(CHOSEN);
    auto characters = Get<Ui::Sandbox::CharacterMenu::CharacterMenuController>();
    ASSERT_NE(characters->SelectedCharacter(), nullptr);
    EXPECT_EQ(characters->SelectedCharacter()->Id(), "rifleman");
    EXPECT_EQ(keystash()->GetValue<std::string>("SELECTED_CHARACTER_KEY", std::string()), "rifleman")
        << "the choice is stored at once";
    EXPECT_EQ(Body(), firstBody) << "no body changes before play";
    run(PLAYED);
    ASSERT_NE(Body(), nullptr);
    EXPECT_NE(Body(), firstBody) << "play swapped the body";
    ASSERT_NE(Body()->CharacterData, nullptr);
    EXPECT_EQ(Body()->CharacterData->Name(), "data/characters/Rifleman") << "the new body is the rifleman";
    EXPECT_EQ(OpenedMenu(), "") << "play closed the menu";
    EXPECT_EQ(TopWindow(), "SandboxMainWindow");

    // No touch control kills the player's own body, so the session ends its life here.
    run(KILLED);
    Body()->Health().ForceDeath();
    run(DEATH_WINDOW);
    EXPECT_EQ(TopWindow(), "IntermediateDeathWindow") << "the death window shows";
    run(DEATH_WINDOW + DEATH_WAIT_FRAMES - 10);
    EXPECT_EQ(TopWindow(), "IntermediateDeathWindow") << "for its wait";
    run(DEATH_WINDOW + DEATH_WAIT_FRAMES + 10);
    EXPECT_EQ(TopWindow(), "CharacterMenuWindow") << "then the character menu";
    EXPECT_EQ(OpenedMenu(), "CharacterMenuWindow");
}

} // namespace
