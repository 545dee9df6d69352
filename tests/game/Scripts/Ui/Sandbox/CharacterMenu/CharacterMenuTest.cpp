// The character menu and the death flow in the shipped game, headless: the player's body dies, the
// death window shows for the death wait of game time, then the character menu; taps on a character and
// on play give the player that character's body and store the choice for the next start.
#include "game/PlayerGameFixture.h"

#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Core/HealthSystem/DamageArgs.h"
#include "Scripts/Core/Keystash/IKeystashManager.h"
#include "Scripts/Core/Pause/PauseService.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/IntermediateDeathWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SandboxMainWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Core::Entity::Characters::CharacterContext;
using Ui::Sandbox::CharacterMenu::CharacterMenuController;
using Ui::Sandbox::CharacterMenu::CharacterMenuView;
using Ui::Sandbox::Windows::CharacterMenuWindow;
using Ui::Sandbox::Windows::IntermediateDeathWindow;
using Ui::Sandbox::Windows::SandboxMainWindow;

/// A portrait phone screen, in pixels.
const Engine::Vector2 PHONE{1080, 2400};

// Every test starts in a running sandbox and works on it from outside: Kill sends damage through
// the body's health, Tap sends pointer events through the UI, and RunFrames lets game time pass.
// The results are then read back from the controller, the view, the window stack, the menu panel
// and the key store, which have to agree. The service pointers belong to one sandbox, so a test
// that restarts the game must release them and resolve them again.
class CharacterMenuTest : public PlayerGameFixture {
protected:
    // The base set-up comes first because ResolveServices needs the sandbox to exist.
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ResolveServices();
    }
    // Kept apart from SetUp so that a test can call it again after a restart. A failed assertion
    // leaves only this function, so the pointers then keep whatever they held before.
    void ResolveServices() {
        auto sandbox = Sandbox();
        ASSERT_NE(sandbox, nullptr);
        menu = sandbox->Resolve<CharacterMenuController>();
        view = sandbox->Resolve<CharacterMenuView>();
        panel = sandbox->Resolve<Core::Services::IMenuPanelService>();
        windows = sandbox->Resolve<WirraUi::IWindowsController>();
        keystash = sandbox->Resolve<Core::Keystash::IKeystashManager>();
        pause = sandbox->Resolve<Core::Pause::IPauseService>();
        // Taps are aimed in screen pixels, so the size has to be fixed before the frames whose
        // layout they rely on.
        Engine::UI::UiSystem::SetScreenSize(PHONE);
    }

    /// The top of the window stack.
    WirraUi::IWindow* Top() const { return windows->Windows().empty() ? nullptr : windows->Windows().back().get(); }
    // With no window open the cast works on null and gives null, so the answer is false for each
    // type asked about. A window derived from T counts as T.
    template <class T>
    bool TopIs() const {
        return dynamic_cast<T*>(Top()) != nullptr;
    }
    /// Damages the body through its health until it dies.
    void Kill(CharacterContext& body) {
        Core::HealthSystem::DamageArgs hit;
        // One point more than is left: a body at 100 takes a hit of 101.
        hit.Damage = body.Health().CurrentHealth() + 1;
        body.Health().DoDamage(hit);
        // A fatal assertion in a helper ends the helper and not the test that called it, which
        // goes on with the failure recorded.
        ASSERT_TRUE(body.Health().IsDeath());
    }
    // Rounds up so that the frames never cover less than the asked time: at 0.1 s a frame, 0.25 s
    // would be 2.5 frames and becomes 3.
    int FramesOf(float seconds) const { return static_cast<int>(std::ceil(seconds / FRAME)); }
    /// A tap at the centre of `object`'s place on the screen after the last layout.
    static void Tap(const Engine::GameObject& object) {
        // No layout is run here, so frames must have passed since the object appeared or moved, or
        // the rectangle is out of date.
        auto* rect = object.GetComponent<Engine::UI::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.Name();
        const Engine::Vector2 at = rect->ScreenRect().Center();
        // Press and release share pointer 0 and one point, with no frame between them, which makes
        // a tap and not a drag.
        Engine::UI::UiSystem::PointerDown(0, at);
        Engine::UI::UiSystem::PointerUp(0, at);
    }
    /// Opens the character menu from its tab and lets it settle (scale-in, layout).
    void OpenMenu() {
        panel->SelectMenu(CharacterMenuController::CHARACTER_MENU_WINDOW);
        RunFrames(12);
        ASSERT_TRUE(view->IsShow());
    }
    std::string StoredChoice() const {
        return keystash->GetValue<std::string>(CharacterMenuController::SELECTED_CHARACTER_KEY, std::string());
    }
    // The block state is read from the concrete service and not through the interface, so the
    // resolved panel has to be a MenuPanelService.
    bool Blocked() const { return std::dynamic_pointer_cast<Core::Services::MenuPanelService>(panel)->BlockStatus(); }
    // This is also false when a parent of the button is inactive. The tests therefore check that
    // the view is shown before they read anything into a hidden button.
    bool HideButtonShown() const { return view->HideButton()->GetGameObject().ActiveInHierarchy(); }

    // The restart test resets all six of these pointers before it tears the game down; a service
    // added here belongs in that list too.
    std::shared_ptr<CharacterMenuController> menu;
    std::shared_ptr<CharacterMenuView> view;
    std::shared_ptr<Core::Services::IMenuPanelService> panel;
    std::shared_ptr<WirraUi::IWindowsController> windows;
    std::shared_ptr<Core::Keystash::IKeystashManager> keystash;
    std::shared_ptr<Core::Pause::IPauseService> pause;
};

// The expected buttons come from the item storage and not from a fixed list, so a new catalogue
// character is covered without a change here.
TEST_F(CharacterMenuTest, TheMenuListsEveryCatalogueCharacterWithTheStoredOneSelected) {
    auto storage = Sandbox()->Resolve<Core::Services::IItemStorage>();
    std::size_t listed = 0;
    for (const auto& [id, record] : storage->Characters()) {
        // Heads are left out of the count as well, so the later comparison with the holder's
        // children fails if one gets a button.
        if (record->AiType() == Db::AiType::Head) {
            EXPECT_EQ(menu->Presenter(id), nullptr) << id << ": the player never becomes a head";
            continue;
        }
        auto* presenter = menu->Presenter(id);
        ASSERT_NE(presenter, nullptr) << id << " has a button";
        ASSERT_NE(presenter->Button(), nullptr);
        EXPECT_EQ(presenter->Button()->IconImg()->Sprite(), record->Ico()) << id;
        EXPECT_EQ(presenter->Button()->GetTransform().Parent(), view->Characters4SelectHolder());
        ++listed;
    }
    // The loop shows that no character lacks a button; the count shows that the holder has nothing
    // besides, such as a second button for one character.
    EXPECT_EQ(view->Characters4SelectHolder()->ChildCount(), listed) << "one button per character, no more";
    ASSERT_NE(menu->SelectedCharacter(), nullptr);
    // No step has chosen anything yet, so this is the choice the game starts with.
    EXPECT_EQ(menu->SelectedCharacter()->Id(), "pistolman");
    EXPECT_EQ(menu->SelectedCharacterPresenter(), menu->Presenter("pistolman"));
    EXPECT_EQ(view->CharNameTXT()->Text(), menu->SelectedCharacter()->Name());
    EXPECT_EQ(view->AdditionalNameTXT()->Text(), menu->SelectedCharacter()->AdditionalName());
    EXPECT_EQ(view->SelectedCharacterFullPreview()->Sprite(), menu->SelectedCharacter()->FullSizePreview());
    // The comparison above would also pass with both pictures missing, so that case is ruled out
    // separately.
    EXPECT_FALSE(menu->SelectedCharacter()->FullSizePreview().empty()) << "every character has a preview picture";
}

TEST_F(CharacterMenuTest, DeathShowsTheDeathWindowThenTheCharacterMenuAfterTheDeathWait) {
    CharacterContext* body = Body();
    ASSERT_NE(body, nullptr);
    // Taken from the view, so the test follows the duration set there.
    const float wait = view->DeathWindowSeconds();
    Kill(*body);
    EXPECT_TRUE(TopIs<IntermediateDeathWindow>()) << "the death window shows at once";
    EXPECT_FALSE(menu->IsAlive());
    // Stops two frames short of the wait, and the three frames run later end one past it. For a
    // wait of 20 frames the checks fall at frames 18 and 21, which leaves room for rounding in the
    // timer.
    RunFrames(FramesOf(wait) - 2);
    EXPECT_TRUE(TopIs<IntermediateDeathWindow>()) << "still the death window just before the wait ends";
    EXPECT_FALSE(view->IsShow());
    RunFrames(3);
    EXPECT_TRUE(TopIs<CharacterMenuWindow>()) << "the character menu opens after the death wait";
    EXPECT_EQ(panel->OpenedWindow().Value(), CharacterMenuController::CHARACTER_MENU_WINDOW);
    EXPECT_TRUE(view->IsShow());
    EXPECT_FALSE(HideButtonShown()) << "a dead player leaves the menu only by play";
    EXPECT_TRUE(Blocked()) << "the menu panel is blocked while the player is dead";
    EXPECT_EQ(Body(), body) << "the dead body stays until a new one is chosen";
}

TEST_F(CharacterMenuTest, APauseDuringTheDeathWaitDelaysTheMenuByThePause) {
    ASSERT_NE(Body(), nullptr);
    const float wait = view->DeathWindowSeconds();
    Kill(*Body());
    RunFrames(FramesOf(wait / 2));
    pause->SetPause({.IsAdv = true});
    // Half of the wait was left when the pause began, and a whole wait passes here. A timer that
    // ran on through the pause would have opened the menu by now.
    RunFrames(FramesOf(wait));
    EXPECT_TRUE(TopIs<IntermediateDeathWindow>()) << "paused game time does not count";
    pause->SetPause({.IsAdv = false});
    // The unpaused halves add up to the full wait; the two extra frames cover the one on which it
    // runs out.
    RunFrames(FramesOf(wait / 2) + 2);
    EXPECT_TRUE(TopIs<CharacterMenuWindow>());
}

TEST_F(CharacterMenuTest, TappingACharacterStoresItAndPlayGivesTheNewBodyAndClosesTheMenu) {
    CharacterContext* oldBody = Body();
    ASSERT_NE(oldBody, nullptr);
    OpenMenu();
    EXPECT_TRUE(HideButtonShown()) << "a living player can close the menu";
    auto* brawler = menu->Presenter("brawler");
    ASSERT_NE(brawler, nullptr);
    Tap(brawler->Button()->GetGameObject());
    EXPECT_EQ(StoredChoice(), "brawler") << "the tap alone changes the stored choice";
    EXPECT_EQ(menu->SelectedCharacterPresenter(), brawler);
    EXPECT_EQ(view->CharNameTXT()->Text(), "Brawler");
    EXPECT_EQ(Body(), oldBody) << "no body changes before play";

    Tap(view->PlayBTN()->GetGameObject());
    ASSERT_NE(Body(), nullptr);
    // The old body is compared by address only and not read, since it need not exist any more
    // after play.
    EXPECT_NE(Body(), oldBody);
    ASSERT_NE(Body()->CharacterData, nullptr);
    EXPECT_EQ(Body()->CharacterData->Name(), "data/characters/Brawler") << "the body made from the brawler's PlayerId";
    EXPECT_EQ(panel->OpenedWindow().Value(), "") << "play closes the menu";
    EXPECT_TRUE(TopIs<SandboxMainWindow>()) << "and the HUD shows again";
    // The panel and the window stack are checked straight after the tap, while the view gets 12
    // frames to finish closing.
    RunFrames(12);
    EXPECT_FALSE(view->IsShow());
}

TEST_F(CharacterMenuTest, PlayAfterDeathGivesANewLiveBodyAndUnblocksThePanel) {
    CharacterContext* dead = Body();
    ASSERT_NE(dead, nullptr);
    Kill(*dead);
    // The frames beyond the wait let the menu settle, as in OpenMenu, because the taps below need
    // the buttons in their final places.
    RunFrames(FramesOf(view->DeathWindowSeconds()) + 12);
    ASSERT_TRUE(TopIs<CharacterMenuWindow>());
    Tap(menu->Presenter("rifleman")->Button()->GetGameObject());
    Tap(view->PlayBTN()->GetGameObject());
    ASSERT_NE(Body(), nullptr);
    EXPECT_NE(Body(), dead);
    EXPECT_FALSE(Body()->Health().IsDeath());
    EXPECT_TRUE(menu->IsAlive());
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(TopIs<SandboxMainWindow>());

    // This body was made by play, so its death reaches the menu only if the flow follows the
    // current body and not just the first. Two spare frames are enough, as nothing is tapped
    // afterwards.
    Kill(*Body());
    RunFrames(FramesOf(view->DeathWindowSeconds()) + 2);
    EXPECT_TRUE(TopIs<CharacterMenuWindow>()) << "each new body's death runs the flow again";
}

TEST_F(CharacterMenuTest, DyingWithTheCharacterMenuOpenBringsTheMenuBackAfterTheDeathWindow) {
    OpenMenu();
    Kill(*Body());
    EXPECT_TRUE(TopIs<IntermediateDeathWindow>()) << "the death window covers the open menu";
    RunFrames(FramesOf(view->DeathWindowSeconds()) + 12);
    EXPECT_TRUE(TopIs<CharacterMenuWindow>()) << "the player is not left on the death window";
    EXPECT_EQ(panel->OpenedWindow().Value(), CharacterMenuController::CHARACTER_MENU_WINDOW);
    EXPECT_TRUE(view->IsShow());
    // The same menu was opened by a living player, so the button has to change with the player's
    // state and not only when the menu is first opened.
    EXPECT_FALSE(HideButtonShown());
    // No character is tapped in this test: play works with the selection already in place.
    Tap(view->PlayBTN()->GetGameObject());
    EXPECT_FALSE(Body()->Health().IsDeath()) << "and play gives a new body from it";
    EXPECT_TRUE(TopIs<SandboxMainWindow>());
}

TEST_F(CharacterMenuTest, TheChoiceStoredByATapIsTheBodyOfTheNextStart) {
    OpenMenu();
    Tap(menu->Presenter("rifleman")->Button()->GetGameObject());
    ASSERT_EQ(StoredChoice(), "rifleman");
    // The game ends without play and starts again over the same store.
    menu.reset(), view.reset(), panel.reset(), windows.reset(), keystash.reset(), pause.reset();
    // These two are inherited from the fixture. They are released before the teardown too, so that
    // the test keeps no service of the ended game alive.
    spawnService.reset(), cameraService.reset();
    Engine::Input::Controls::RemoveSource(input);
    // The HeadlessGameFixture steps are called by name, so the set-up of PlayerGameFixture does
    // not run a second time. That is why the input source, the sandbox and the spawn service are
    // handled by hand around them.
    HeadlessGameFixture::TearDown();
    // Closing the store makes the second start open it again, so the choice has to outlive the
    // first game's objects.
    Engine::Store::KeyValueStore::Close();
    HeadlessGameFixture::SetUp();
    Engine::Input::Controls::AddSource(input);
    // Without this wrapper a fatal failure inside EnterSandbox would end only that call, and the
    // test would go on without a sandbox.
    ASSERT_NO_FATAL_FAILURE(EnterSandbox());
    spawnService = Sandbox()->Resolve<Core::InputSystem::IPlayerSpawnService>();
    ResolveServices();
    ASSERT_NE(Body(), nullptr);
    ASSERT_NE(Body()->CharacterData, nullptr);
    EXPECT_EQ(Body()->CharacterData->Name(), "data/characters/Rifleman");
    EXPECT_EQ(menu->SelectedCharacter()->Id(), "rifleman");
}

/// The shipped content with the brawler's PlayerId naming no body of the object factory.
class UnknownBodyCharacterMenuTest : public CharacterMenuTest {
protected:
    // The change is made in a private copy of the content, which leaves the shared content as it
    // is for other tests. It has to be finished before the options reach the application.
    void Configure(Engine::ApplicationOptions& options) override {
        namespace fs = std::filesystem;
        const char* dir = std::getenv("CONTENT_DIR");
        // The process id keeps test processes that run side by side apart: process 4321 works in
        // unknown-body-content-4321.
        _content = fs::temp_directory_path() / ("unknown-body-content-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id has to go, because the copy below
        // fails on files that already exist.
        fs::remove_all(_content);
        fs::copy(dir ? dir : "content", _content, fs::copy_options::recursive);
        const fs::path record = _content / "data/catalogue/brawler.json";
        auto doc = nlohmann::json::parse(std::ifstream(record));
        doc["fields"]["Model"]["PlayerId"] = "nobody";
        // The temporary stream closes at the end of this statement, so the record is fully written
        // before the game can read it.
        std::ofstream(record, std::ios::trunc) << doc.dump();
        options.ContentRoot = _content.string();
    }
    // The game is shut down before its content folder is deleted.
    void TearDown() override {
        CharacterMenuTest::TearDown();
        std::filesystem::remove_all(_content);
    }
    std::filesystem::path _content;
};

TEST_F(UnknownBodyCharacterMenuTest, ACharacterWithoutABodyIsLoggedAndLeftOutOfAMenuOfTheOthers) {
    EXPECT_TRUE(testLog.Contains("character \"brawler\" names the body \"nobody\"", Engine::LogLevel::Error))
        << "the menu says why a character is missing";
    EXPECT_EQ(menu->Presenter("brawler"), nullptr);
    EXPECT_NE(menu->Presenter("pistolman"), nullptr);
    EXPECT_NE(menu->Presenter("rifleman"), nullptr);
    // Pistolman and rifleman remain; a brawler button without a presenter would make it three.
    EXPECT_EQ(view->Characters4SelectHolder()->ChildCount(), 2u);
    ASSERT_NE(Body(), nullptr) << "the stored default still gives the first body";
    OpenMenu();
    Tap(menu->Presenter("rifleman")->Button()->GetGameObject());
    Tap(view->PlayBTN()->GetGameObject());
    ASSERT_NE(Body()->CharacterData, nullptr);
    EXPECT_EQ(Body()->CharacterData->Name(), "data/characters/Rifleman") << "the listed characters play as usual";
}

} // namespace
