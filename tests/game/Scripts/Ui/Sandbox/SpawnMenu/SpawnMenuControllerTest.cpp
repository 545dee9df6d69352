// The spawn menu built from small page data over the shipped view templates: what it builds, what it
// leaves out (and logs) when the data is broken, and what taps on tabs and elements do.
#include "Plugins/WirraUi/RegisterExtensions.h"
#include "Plugins/WirraUi/UiMessagesServices.h"
#include "Scripts/Core/Factory/Ui/SpawnMenuItemFactory.h"
#include "Scripts/Core/Services/ItemStorage.h"
#include "Scripts/Core/Services/MenuPanelService.h"
#include "Scripts/Db/ObjectsData.h"
#include "Scripts/Db/PanelsData.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnItemService.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuView.h"

#include "engine/content/ContentFixtures.h"
#include "engine/content/ContentLoader.h"
#include "engine/di/Container.h"
#include "engine/rx/Subject.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Engine;
using namespace Ui::Sandbox::SpawnMenu;

/// The player's inventory service as far as the menu reaches it: it records what is added.
class RecordingInventoryService final : public Core::Inventory::IInventoryService {
public:
    // Holds ids in call order and keeps repeats, so two taps on one element give two entries.
    std::vector<std::string> Added;

    const Rx::IObservable<Core::Inventory::IInventory*>& InventoryChanged() const override { return _changed; }
    // The menu gets no character, no inventory and no selected item from this service, so a result
    // in these tests can only come from `TryAddItem`.
    Core::Entity::Characters::CharacterContext* CurrentContext() const override { return nullptr; }
    const Rx::IReadOnlyReactiveProperty<Core::Inventory::Items::ItemContext*>& SelectedItem() const override {
        return _selected;
    }
    Core::Inventory::IInventory* CurrentPlayerInventory() const override { return nullptr; }
    void SelectItem(Core::Inventory::Items::ItemContext*) override {}
    void UnselectItem() override {}
    // Copies just the id, so a recorded entry stays valid whatever happens to `data` afterwards.
    void TryAddItem(const Db::InventoryObjectData& data) override { Added.push_back(data.Id()); }

private:
    // Nothing in this class emits through `_changed` or writes `_selected`: subscribers see no
    // inventory change, and the selected item stays null.
    Rx::Subject<Core::Inventory::IInventory*> _changed;
    Rx::ReactiveProperty<Core::Inventory::Items::ItemContext*> _selected{nullptr};
};

/// The page data as the menu reads it, broken entries included (a load would refuse such a page).
class ScriptedPanelsData final : public Db::IPanelsData {
public:
    // Page order is meaningful: the tests find the presenters in the same order, so the page added
    // first is `PanelPresenters()[0]`.
    std::vector<std::shared_ptr<Db::ItemsPanel>> Pages;
    const std::vector<std::shared_ptr<Db::ItemsPanel>>& Panels() const override { return Pages; }
    // `_tickets` is never assigned, so callers get a reference to a null pointer, not to an empty
    // panel.
    const std::shared_ptr<Db::TicketsShopPanel>& TicketsShopPanel() const override { return _tickets; }

    /// Adds a page of `categories` and `elements` {category, id, type}.
    void Add(std::string id, std::vector<std::string> categories,
             std::vector<std::tuple<std::string, std::string, Db::ElementType>> elements) {
        // Nothing is checked here. Repeated categories, unknown ids and unknown category names are
        // stored as given, and each keeps the position that the menu's log messages quote later,
        // such as `ElementItems[3]`.
        auto page = std::make_shared<Db::ItemsPanel>();
        page->PanelId = std::move(id);
        for (auto& c : categories) page->CategoriesData.push_back({c, ""});
        for (auto& [category, item, type] : elements) page->ElementItems.push_back({category, item, type});
        Pages.push_back(std::move(page));
    }

private:
    std::shared_ptr<Db::TicketsShopPanel> _tickets;
};

// Wraps `fields` as the `Model` of a content record. `Record("ItemObjectDataSo", X)` gives
// `{"type": "ItemObjectDataSo", "fields": {"Model": X}}`. `fields` is pasted in unescaped, so it
// must already be a complete JSON value.
std::string Record(const char* type, const std::string& fields) {
    return std::string(R"({"type": ")") + type + R"(", "fields": {"Model": )" + fields + "}}";
}

/// The props page of the scripted data as a content file.
constexpr const char* PROPS = R"({"type": "ItemsPanel", "fields": {"PanelId": "props", "PanelName": "Props",
    "CategoriesData": [{"CategoryId": "Props"}, {"CategoryId": "Props"}],
    "ElementItems": [
        {"CategoryId": "Props", "ItemObjectDataId": "crate", "ElementType": "ForSpawning"},
        {"CategoryId": "Props", "ItemObjectDataId": "barrel", "ElementType": "ForSpawning"},
        {"CategoryId": "Props", "ItemObjectDataId": "ghost", "ElementType": "ForSpawning"},
        {"CategoryId": "Props", "ItemObjectDataId": "crate", "ElementType": "ForSpawning"},
        {"CategoryId": "Props", "ItemObjectDataId": "cone", "ElementType": "InventoryAdd"},
        {"CategoryId": "Nope", "ItemObjectDataId": "pistol", "ElementType": "InventoryAdd"}]}})";

// Builds a real container around the real menu controller, with scripted page data and a recording
// inventory in place of the game's own. The test keeps its own pointers to `panels` and
// `inventory`, the same objects the container hands out, so it can read what the menu did to them.
class SpawnMenuControllerTest : public EngineTest {
protected:
    void SetUp() override {
        // Comes before any content is loaded, because records and templates name their types by
        // string.
        Game::RegisterTypes();
        Tween::Tweens::Init();
        // The content root is about to become the temporary directory, so the view templates have
        // to be there too or `LoadTemplate` below would not find them.
        CopyShippedTemplates();
        // Crate, barrel and cone are item records and the pistol is an inventory record. That
        // difference is what makes an `InventoryAdd` entry right for the pistol and wrong for the
        // cone.
        content.Write("data/crate",
                      Record("ItemObjectDataSo", R"({"Id": "crate", "Name": "Crate", "FactoryId": "crate"})"));
        content.Write("data/barrel",
                      Record("ItemObjectDataSo", R"({"Id": "barrel", "Name": "Barrel", "FactoryId": "barrel"})"));
        content.Write("data/cone",
                      Record("ItemObjectDataSo", R"({"Id": "cone", "Name": "Cone", "FactoryId": "cone"})"));
        content.Write("data/pistol", Record("InventoryObjectDataSo",
                                            R"({"Id": "pistol", "Name": "Pistol", "InventoryObjectId": "pistol"})"));
        // The crate is the default choice, which the selection tests rely on. No "ghost" is
        // listed, so a page entry with that id points at nothing.
        content.Write("data/catalogue/ObjectsData",
                      R"({"type": "ObjectsData", "fields": {"DefaultSelected": "data/crate",
            "ItemsObjectDataSo": ["data/crate", "data/barrel", "data/cone"], "InventoryObjectData": ["data/pistol"]}})");
        // Only written here, not loaded: the page is broken on purpose, and loading it now would
        // upset the check for an empty error list below. The last test loads it.
        content.Write("data/props", PROPS);
        Content::ContentLoader::SetRoot(content.Dir());
        auto objects = Content::ContentLoader::LoadAsset<Db::ObjectsData>("data/catalogue/ObjectsData");
        GameObject* viewTemplate = Content::ContentLoader::LoadTemplate("templates/ui/SpawnMenuView");
        // A failed assertion leaves `SetUp` at once, before the null pointers could be used below;
        // `container` is then still null when `TearDown` runs.
        ASSERT_TRUE(objects && viewTemplate);
        ASSERT_TRUE(Content::ContentLoader::LastErrors().empty());
        using Db::ElementType;
        // One fault of each kind, by position: category 1 repeats category 0; element 2 is not in
        // the catalogue; element 3 repeats element 0; element 4 adds a plain item to the
        // inventory; element 5 names a category the page lacks. Elements 0 and 1 are good. That
        // makes five faults, and the first test expects exactly five errors. `PROPS` holds the
        // same entries and must be changed along with this list.
        panels->Add("props", {"Props", "Props"},
                    {{"Props", "crate", ElementType::ForSpawning},
                     {"Props", "barrel", ElementType::ForSpawning},
                     {"Props", "ghost", ElementType::ForSpawning},
                     {"Props", "crate", ElementType::ForSpawning},
                     {"Props", "cone", ElementType::InventoryAdd},
                     {"Nope", "pistol", ElementType::InventoryAdd}});
        // Here the pistol is valid, though the props page lists it wrongly. The pair shows that a
        // rejected entry does not use up its id for later pages.
        panels->Add("items", {"Guns"}, {{"Guns", "pistol", ElementType::InventoryAdd}});

        // Made before the registrations because the view is registered with this object's
        // transform as its parent.
        canvas = GameObject::Create("Canvas");
        Di::ContainerBuilder builder;
        WirraUi::RegisterExtensions::RegisterUiSignals(builder);
        builder.Register<WirraUi::UiMessagesPublisherService>().AsImplementedInterfaces();
        builder.Register<Core::Services::MenuPanelService>().AsImplementedInterfaces();
        // The cast picks the interface under which the instance is registered; the object itself
        // stays shared with the test.
        builder.RegisterInstance(std::static_pointer_cast<Db::IObjectsData>(objects));
        builder.RegisterInstance(std::static_pointer_cast<Db::IPanelsData>(panels));
        builder.Register<Core::Services::ItemStorage>().AsImplementedInterfaces();
        builder.RegisterInstance(std::static_pointer_cast<Core::Inventory::IInventoryService>(inventory));
        // The menu only chooses: the service's ray and factory are never reached here.
        builder.RegisterInstance(
            std::static_pointer_cast<ISpawnItemService>(std::make_shared<SpawnItemService>(nullptr, nullptr, objects)));
        builder.Register<Core::Factory::Ui::SpawnMenuItemFactory>().AsImplementedInterfaces();
        WirraUi::RegisterExtensions::RegisterUiView<SpawnMenuController, SpawnMenuView>(builder, *viewTemplate,
                                                                                        canvas->GetTransform());
        container = builder.Build();
        menu = container->Resolve<SpawnMenuController>();
        spawnService = container->Resolve<ISpawnItemService>();
        // One frame of zero length lets the frame loop run once before the test body starts, with
        // no time passing.
        FrameLoop::RunFrame(0.0f);
    }
    void TearDown() override {
        // Null when an assertion stopped `SetUp` early, since `TearDown` still runs in that case.
        if (container) container->Dispose();
    }

    void CopyShippedTemplates() {
        namespace fs = std::filesystem;
        // `CONTENT_DIR` wins when it is set and not empty; otherwise `content` is looked up
        // relative to the working directory.
        const char* dir = std::getenv("CONTENT_DIR");
        const fs::path shipped = fs::path(dir && *dir ? dir : "content") / "templates/ui";
        // The parent has to exist first: the recursive copy creates `templates/ui` itself but not
        // the directories above it. A missing source throws and fails the test.
        fs::create_directories(fs::path(content.Dir()) / "templates");
        fs::copy(shipped, fs::path(content.Dir()) / "templates/ui", fs::copy_options::recursive);
    }

    SelectForSpawningPresenterItem* Spawning(const std::string& id) const {
        // Null both when no element has this id and when the element is of another kind, so a
        // non-null result proves that the entry was built and is a spawning one.
        return dynamic_cast<SelectForSpawningPresenterItem*>(menu->FindElement(id));
    }
    static bool Outlined(const ElementPresenterItem& element) {
        // An element whose widget is of another type counts as not outlined. A true result
        // therefore also proves the widget type, while a false one does not.
        auto* widget = dynamic_cast<Ui::Widget::OutlineButtonWidget*>(element.Widget());
        return widget && widget->Outline()->GetColor() == widget->OutlineColor();
    }
    // Fires the button's event directly, with no pointer, layout or hit test involved.
    static void Click(const ElementPresenterItem& element) { element.Widget()->Button()->OnClick().Invoke(); }
    bool Logged(const std::string& text) const { return testLog.Contains(text, LogLevel::Error); }

    ContentFixtures::TempContent content;
    // Created with the fixture, before `SetUp`, which fills it and then registers it.
    std::shared_ptr<ScriptedPanelsData> panels = std::make_shared<ScriptedPanelsData>();
    std::shared_ptr<RecordingInventoryService> inventory = std::make_shared<RecordingInventoryService>();
    GameObject* canvas = nullptr;
    std::shared_ptr<Di::Container> container;
    std::shared_ptr<SpawnMenuController> menu;
    std::shared_ptr<ISpawnItemService> spawnService;
};

TEST_F(SpawnMenuControllerTest, BuildsTheValidEntriesAndLogsEachBrokenOne) {
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(menu->PanelPresenters().size(), 2u);
    const SelectMenuPanelPresenter& props = *menu->PanelPresenters()[0];
    EXPECT_EQ(props.CategoryPresenters().size(), 1u);
    // Six entries less the four rejected ones, at positions 2 to 5.
    EXPECT_EQ(props.ItemPresenters().size(), 2u) << "crate and barrel";
    EXPECT_NE(Spawning("crate"), nullptr);
    EXPECT_NE(Spawning("barrel"), nullptr);
    EXPECT_EQ(menu->FindElement("ghost"), nullptr);
    // The cone is in the catalogue, unlike the ghost, so its absence comes from the mismatch
    // between its type and its record.
    EXPECT_EQ(menu->FindElement("cone"), nullptr);
    ASSERT_NE(menu->FindElement("pistol"), nullptr) << "the pistol of the items page";
    // The category tells the two pistol entries apart: "Guns" is from the items page, while the
    // rejected one says "Nope".
    EXPECT_EQ(menu->FindElement("pistol")->ElementData().CategoryId, "Guns");

    // Indices are zero-based positions in the page data and do not shift when entries are dropped:
    // the second crate is reported as 3.
    EXPECT_TRUE(Logged("page \"props\" CategoriesData[1]: a second category \"Props\""));
    EXPECT_TRUE(Logged("page \"props\" ElementItems[2]: \"ghost\" is not in the catalogue"));
    EXPECT_TRUE(Logged("page \"props\" ElementItems[3]: \"crate\" is listed already"));
    EXPECT_TRUE(Logged("page \"props\" ElementItems[4]: \"cone\" is added to the inventory but is no inventory item"));
    EXPECT_TRUE(Logged("page \"props\" ElementItems[5]: the page has no category \"Nope\""));
    // The exact count also shows that the valid items page logs nothing and that no fault is
    // reported twice.
    EXPECT_EQ(testLog.Count(LogLevel::Error), 5);
}

TEST_F(SpawnMenuControllerTest, TheFirstTabAndTheDefaultAreSelectedAndTabsSwitchPages) {
    const auto& tabs = menu->PanelPresenters();
    EXPECT_EQ(menu->SelectedPanel(), tabs[0].get());
    EXPECT_TRUE(tabs[0]->PanelsContent()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tabs[1]->PanelsContent()->GetGameObject().ActiveSelf());
    // Nothing has been clicked yet, so this choice comes from `DefaultSelected`.
    EXPECT_EQ(menu->SelectedElement(), Spawning("crate")) << "the catalogue default is outlined";
    EXPECT_TRUE(Outlined(*Spawning("crate")));
    EXPECT_FALSE(Outlined(*Spawning("barrel")));

    // The pages are compared right after the call with no frame in between, so the switch has to
    // be immediate.
    menu->SelectPanel("items");
    EXPECT_EQ(menu->SelectedPanel(), tabs[1].get());
    EXPECT_FALSE(tabs[0]->PanelsContent()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(tabs[1]->PanelsContent()->GetGameObject().ActiveSelf());
}

TEST_F(SpawnMenuControllerTest, ChoosingTheOutlinedElementChangesNothingAndAnotherMovesTheOutline) {
    int changes = 0;
    auto counted = spawnService->SelectedItem().Subscribe([&](const Db::ObjectData*) { ++changes; });
    // Drops anything delivered by subscribing itself, so the counter covers only what the clicks
    // cause.
    changes = 0;
    // The crate is already the default choice, so this click chooses the same element again.
    Click(*Spawning("crate"));
    EXPECT_EQ(changes, 0) << "the chosen record stays";
    EXPECT_EQ(menu->SelectedElement(), Spawning("crate"));
    EXPECT_TRUE(Outlined(*Spawning("crate")));

    Click(*Spawning("barrel"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(spawnService->SelectedItem().Value()->Id(), "barrel");
    EXPECT_TRUE(Outlined(*Spawning("barrel")));
    EXPECT_FALSE(Outlined(*Spawning("crate")));
    // The callback refers to the local `changes`, while the service lives on in the fixture; the
    // subscription has to end before the local does.
    counted->Dispose();
}

TEST_F(SpawnMenuControllerTest, AnInventoryElementAddsItsItemWithoutChangingTheChoice) {
    // Two clicks show that each one adds an item: the element neither toggles nor ignores a
    // repeat.
    Click(*menu->FindElement("pistol"));
    Click(*menu->FindElement("pistol"));
    EXPECT_EQ(inventory->Added, (std::vector<std::string>{"pistol", "pistol"}));
    EXPECT_EQ(spawnService->SelectedItem().Value()->Id(), "crate");
    EXPECT_EQ(menu->SelectedElement(), Spawning("crate"));
}

TEST_F(SpawnMenuControllerTest, TheBrokenPagesAreReportedAtLoadNamingTheirFields) {
    // The loader refuses the whole page, whereas the menu given the same entries builds the good
    // ones and skips the rest.
    EXPECT_EQ(Content::ContentLoader::LoadAsset("data/props"), nullptr) << "a broken page does not load";
    const auto errors = Content::ContentLoader::LastErrors();
    auto has = [&errors](const std::string& text) {
        // File and field must stand in the same message; a match spread over two messages does not
        // count.
        for (const auto& e : errors)
            if (e.find("data/props.json") != std::string::npos && e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("CategoriesData[1].CategoryId"));
    EXPECT_TRUE(has("ElementItems[2].ItemObjectDataId"));
    EXPECT_TRUE(has("ElementItems[3].ItemObjectDataId"));
    // The cone is reported under its type and not its id, because the id itself is in the
    // catalogue.
    EXPECT_TRUE(has("ElementItems[4].ElementType"));
    EXPECT_TRUE(has("ElementItems[5].CategoryId"));
}

} // namespace
