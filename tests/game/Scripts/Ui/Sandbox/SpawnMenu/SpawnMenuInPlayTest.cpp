// The spawn menu in the running game, worked by pointer: the spawn tab opens it, a prop's element
// chooses the prop, and the physics tool's create button makes that prop where the crosshair hits.
#include "game/Scripts/Core/Services/DragInPlayFixture.h"

#include "Plugins/WirraUi/WindowsController.h"
#include "Scripts/Core/Entity/Repository/EntityRepository.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"
#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace Engine;

// Works the menu by screen position, so a tap succeeds only if the target is laid out, reachable
// and on top at that moment.
class SpawnMenuInPlayTest : public DragInPlayFixture {
protected:
    /// Presses and releases a finger on the centre of `object` as laid out now.
    static void Tap(const GameObject& object) {
        // Refreshes the rectangles first; without it, a window or page opened since the last
        // layout could be tapped at an outdated place.
        UI::UiSystem::Layout();
        auto* rect = object.GetComponent<UI::RectTransform>();
        // A fatal failure here only leaves `Tap`, so callers wrap it in `ASSERT_NO_FATAL_FAILURE`
        // to stop the test as well.
        ASSERT_NE(rect, nullptr) << object.Name();
        const Vector2 at = rect->ScreenRect().Center();
        // Down and up use the same pointer id and the same point with no frame between, so the
        // gesture is a tap and never a drag.
        UI::UiSystem::PointerDown(0, at);
        UI::UiSystem::PointerUp(0, at);
    }
    static std::set<Core::Entity::EntityContext*> Entities() {
        // The contexts serve only as identities for comparing two snapshots; the set does not own
        // them.
        std::set<Core::Entity::EntityContext*> all;
        for (auto* e : Scope()->Resolve<Core::Entity::Repository::IEntityRepository>()->EntityContexts()) all.insert(e);
        return all;
    }
};

TEST_F(SpawnMenuInPlayTest, TheSpawnTabAPropAndTheCreateButtonMakeThatPropAtTheCrosshair) {
    auto sandbox = Scope();
    auto panel = sandbox->Resolve<Core::Services::IMenuPanelService>();
    auto tabs = sandbox->Resolve<Ui::Sandbox::SelectMenu::SelectMenuButtonsController>();
    // Found by menu name and not by position, so the order of the tabs may change. It stays null
    // if no tab has the name.
    Ui::Sandbox::SelectMenu::WindowButtonElement* spawnTab = nullptr;
    for (auto* tab : tabs->View()->WindowButtonElements())
        if (tab->MenuName() == Ui::Sandbox::Windows::SpawnMenuWindow::NAME) spawnTab = tab;
    ASSERT_NE(spawnTab, nullptr);

    ASSERT_NO_FATAL_FAILURE(Tap(spawnTab->GetGameObject()));
    EXPECT_EQ(panel->OpenedWindow().Value(), "SpawnMenuWindow");
    auto windows = sandbox->Resolve<WirraUi::IWindowsController>();
    EXPECT_EQ(windows->Windows().back()->Name(), "SpawnMenuWindow");
    auto menu = sandbox->Resolve<Ui::Sandbox::SpawnMenu::SpawnMenuController>();
    ASSERT_TRUE(menu->View()->IsShow());
    EXPECT_TRUE(spawnTab->IsOutlined());
    // Lets the game run on after the window opens, before anything inside it is tapped.
    Step(12);

    auto spawnItems = sandbox->Resolve<Ui::Sandbox::SpawnMenu::ISpawnItemService>();
    const std::string prop = "barrel";
    // If the barrel were already chosen, tapping it would prove nothing.
    ASSERT_NE(spawnItems->SelectedItem().Value()->Id(), prop) << "the default is another prop";
    // Searches the pages for the one that lists the prop, so the test does not depend on which tab
    // holds it.
    Ui::Sandbox::SpawnMenu::SelectMenuPanelPresenter* propsPage = nullptr;
    for (auto& page : menu->PanelPresenters())
        for (auto& element : page->ItemPresenters())
            if (element->Id() == prop) propsPage = page.get();
    ASSERT_NE(propsPage, nullptr) << "a page lists the prop";
    // Relies on the tab buttons being children of the holder in the same order as the presenters:
    // a page at index 1 is opened by child 1.
    ASSERT_NO_FATAL_FAILURE(
        Tap(menu->View()
                ->SelectPanelButtonsHolder()
                ->GetChild(static_cast<int>(std::find_if(menu->PanelPresenters().begin(), menu->PanelPresenters().end(),
                                                         [&](const auto& p) { return p.get() == propsPage; }) -
                                            menu->PanelPresenters().begin()))
                ->GetGameObject()));
    EXPECT_EQ(menu->SelectedPanel(), propsPage);
    Step(12);
    // Tapped only after its page has been selected, since the elements of an unselected page are
    // inactive.
    ASSERT_NO_FATAL_FAILURE(Tap(menu->FindElement(prop)->Widget()->GetGameObject()));
    EXPECT_EQ(spawnItems->SelectedItem().Value()->Id(), prop);

    ASSERT_NO_FATAL_FAILURE(Tap(menu->View()->HideButton()->GetGameObject()));
    EXPECT_EQ(panel->OpenedWindow().Value(), "") << "the menu's hide button closes it";
    EXPECT_EQ(windows->Windows().back()->Name(), "SandboxMainWindow");

    ASSERT_NE(SelectTool(), nullptr);
    Step(2);
    // Taken just before the button press, so entities that already existed are not counted as
    // made.
    const auto before = Entities();
    // Copied before the press, because a new prop standing in the way could move the point the ray
    // hits.
    const Vector3 hit = rayCast->CurrentHitPoint();
    // Held for a single step and then released, which amounts to one press and should make one
    // object.
    input->Held.insert("ActionOne");
    Step(1);
    input->Held.erase("ActionOne");
    Step(1);
    std::vector<Core::Entity::EntityContext*> made;
    for (auto* e : Entities())
        if (!before.contains(e)) made.push_back(e);
    ASSERT_EQ(made.size(), 1u) << "one object is made";
    std::string name = made[0]->GetGameObject().Name();
    // Makes the name check ignore case: an object named "Barrel" still contains "barrel".
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    EXPECT_NE(name.find(prop), std::string::npos) << made[0]->GetGameObject().Name();
    // The half-unit tolerance allows the prop's origin to lie a little off the exact surface
    // point.
    EXPECT_LT(Math::Distance(made[0]->GetTransform().Position(), hit), 0.5f) << "it stands where the crosshair hit";
}

} // namespace
