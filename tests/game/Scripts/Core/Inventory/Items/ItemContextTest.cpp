// A held item's action slots: each key reaches the shared action its table names, a key without a
// slot does nothing, a table with a key twice is a content error and leaves the item's buttons inert,
// the shared actions forget an item once it is destroyed; the repeat timer and the named origins.
#include "Scripts/Core/Actions/AbstractScriptableEntityAction.h"
#include "Scripts/Core/Actions/SimpleTimerAction.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Origins/GenericOriginProvider.h"
#include "Scripts/GameTypes.h"
#include "support/EngineTest.h"
#include "engine/content/ContentFixtures.h"

#include "engine/content/ContentLoader.h"
#include "engine/di/AssetRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Core::Actions::ActionKey;
using Core::Inventory::Items::ItemContext;

namespace {

/// A shared action that writes down the calls it gets, with the item bound at each.
class RecordingAction final : public Core::Actions::AbstractScriptableEntityAction {
public:
    // Calls of every item that shares this action gather here in order, so a test can compare the
    // whole sequence and not just a count.
    std::vector<std::string> Calls;
    void OnDeselect() override { Record("deselect"); }
    void OnInput(bool held) override { Record(held ? "held" : "released"); }
    void OnInputUp() override { Record("up"); }
    void OnInputDown() override { Record("down"); }
    static void Reflect(TypeBuilder<RecordingAction>&) {}

private:
    // An entry is the asset's name, the call and the bound item, such as "data/Fire down
    // Gun(Clone)". With no item bound the last part is left out, so "data/Fire down" would mean
    // that the action was told before it was bound.
    void Record(const std::string& call) {
        // The item's name is copied at the moment of the call, so a later rebinding or the item's
        // destruction doesn't change entries already made.
        Calls.push_back(Name() + " " + call + (CurrentContext() ? " " + CurrentContext()->GetGameObject().Name() : ""));
    }
};

/// An item whose table the test sets.
class TableItem final : public ItemContext {
public:
    // Replaces the whole table without going through the content loader and its checks. Call it
    // before Created, because that is where the item examines its table.
    void SetSlots(std::vector<Core::Actions::ItemEntityActionController> slots) {
        _itemActionProvider.Actions = std::move(slots);
    }
};

// Registration is process-wide while a fixture is built anew for each test, so the static flag
// lets only the first fixture register.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Game::RegisterTypes();
    // The name has to equal the "type" written into data/Fire and data/Kick below, otherwise those
    // assets can't be made as recorders.
    Di::RegisterAssetType<RecordingAction>("TestRecordingAction");
}

class ItemSlotsTest : public EngineTest {
protected:
    // The recorder type is registered and the files are written before anything is loaded. Each
    // test gets its own content folder and its own container.
    ItemSlotsTest() {
        RegisterTestTypes();
        content.Write("config/Layers", ContentFixtures::LAYERS_JSON);
        content.Write("data/Fire", R"({"type": "TestRecordingAction"})");
        content.Write("data/Kick", R"({"type": "TestRecordingAction"})");
        Content::ContentLoader::SetRoot(content.Dir());
        container = Di::ContainerBuilder().Build();
    }
    // The container is disposed while the scene's objects still exist; only then is the scene
    // state cleared for the next test.
    ~ItemSlotsTest() override {
        container->Dispose();
        SceneManager::Reset();
    }
    /// A copy of an item template whose action table holds `slots`, created as the item factory does.
    ItemContext* MakeItem(const std::string& name, const std::string& slots) {
        // The slots text is pasted into the JSON unchanged, so it must itself be a valid JSON
        // array; "[]" gives an item with an empty table.
        content.Write("templates/" + name,
                      R"({"name": ")" + name +
                          R"(", "components": [{"type": "ItemContext", "fields": {"ItemActionProvider": {"Actions": )" +
                          slots + "}}}]}");
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/" + name);
        // A template that fails to load comes back as null, which the caller has to check before
        // using the item.
        if (!source) return nullptr;
        auto* item = SceneManager::Instantiate(*source)->GetComponent<ItemContext>();
        // Created gives the item its action provider. An item that skips this step has none, as
        // the bare item in a later test shows.
        item->Created(*container);
        return item;
    }
    // Loading by path hands back the same shared object the items' slots refer to, which is why
    // calls made through an item can be read here. The cast to a reference throws if the asset is
    // of another type.
    RecordingAction& Action(const std::string& path) {
        return dynamic_cast<RecordingAction&>(*Content::ContentLoader::LoadAsset(path));
    }

    ContentFixtures::TempContent content;
    std::shared_ptr<Di::Container> container;
};

// Only MainAction and ActionOne have a slot here; ActionTwo and AimButton are the keys without
// one.
const char* TWO_SLOTS = R"([{"_abstractEntityAction": "data/Fire", "ActionKey": "MainAction", "ActionName": "Fire"},
                           {"_abstractEntityAction": "data/Kick", "ActionKey": "ActionOne", "ActionName": "Kick"}])";

TEST_F(ItemSlotsTest, EachKeyReachesTheActionOfItsSlotAndAKeyWithoutASlotNothing) {
    ItemContext* gun = MakeItem("Gun", TWO_SLOTS);
    ASSERT_NE(gun, nullptr);
    gun->OnSelect();
    gun->InputDown(ActionKey::MainAction);
    gun->OnInput(ActionKey::MainAction, true);
    gun->InputUp(ActionKey::MainAction);
    // Neither this key nor AimButton is in the table. Both lists are compared in full below, so a
    // call that strayed to either action would show up as an extra entry.
    gun->InputDown(ActionKey::ActionTwo);
    gun->OnInput(ActionKey::AimButton, true);
    gun->InputDown(ActionKey::ActionOne);
    // Selecting the item leaves no entry of its own: it binds the item, and the recorder overrides
    // no selection call.
    EXPECT_EQ(Action("data/Fire").Calls,
              (std::vector<std::string>{"data/Fire down Gun(Clone)", "data/Fire held Gun(Clone)",
                                        "data/Fire up Gun(Clone)"}));
    EXPECT_EQ(Action("data/Kick").Calls, std::vector<std::string>{"data/Kick down Gun(Clone)"});
}

TEST_F(ItemSlotsTest, DeselectionBindsEachActionToTheItemBeforeTellingIt) {
    ItemContext* gun = MakeItem("Gun", TWO_SLOTS);
    ItemContext* other = MakeItem("Other", TWO_SLOTS);
    gun->OnSelect();
    // The second selection leaves the shared actions bound to Other. If gun's deselection didn't
    // bind them again first, the entry would read "data/Fire deselect Other(Clone)".
    other->OnSelect();
    gun->OnDeselect();
    EXPECT_EQ(Action("data/Fire").Calls, std::vector<std::string>{"data/Fire deselect Gun(Clone)"})
        << "an action always acts on the item that bound it last";
}

TEST_F(ItemSlotsTest, ATableUsingAKeyTwiceIsAContentErrorAndLeavesTheButtonsInert) {
    const char* twice = R"([{"_abstractEntityAction": "data/Fire", "ActionKey": "MainAction"},
                            {"_abstractEntityAction": "data/Kick", "ActionKey": "MainAction"}])";
    content.Write(
        "templates/Twice",
        R"({"name": "Twice", "components": [{"type": "ItemContext", "fields": {"ItemActionProvider": {"Actions": )" +
            std::string(twice) + "}}}]}");
    Content::ContentLoader::LoadTemplate("templates/Twice");
    // This has to stop the test, since front() on an empty list is undefined.
    ASSERT_FALSE(Content::ContentLoader::LastErrors().empty());
    const std::string error = Content::ContentLoader::LastErrors().front();
    // Slots are counted from zero, so index 1 is the second slot, the one that repeats the key.
    EXPECT_NE(error.find("Actions[1]._actionKey"), std::string::npos) << error;
    EXPECT_NE(error.find("templates/Twice"), std::string::npos) << error;

    // Made anyway (a table built by code): the item logs once and its buttons do nothing.
    testLog.Clear();
    // Building the item in code goes past the loader's check, so the duplicate is met by Created
    // itself.
    auto* item = GameObject::Create("Twice")->AddComponent<TableItem>();
    // Neither slot is given a key, so both keep the default one, which the expected message shows
    // to be MainAction.
    Core::Actions::ItemEntityActionController fire, kick;
    fire._abstractEntityAction =
        std::dynamic_pointer_cast<RecordingAction>(Content::ContentLoader::LoadAsset("data/Fire"));
    kick._abstractEntityAction =
        std::dynamic_pointer_cast<RecordingAction>(Content::ContentLoader::LoadAsset("data/Kick"));
    item->SetSlots({fire, kick});
    item->Created(*container);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 1) << "the item logs once when it is made";
    EXPECT_TRUE(testLog.Contains("two slots for the key MainAction", LogLevel::Error));
    item->OnSelect();
    item->InputDown(ActionKey::MainAction);
    EXPECT_TRUE(Action("data/Fire").Calls.empty());
    EXPECT_TRUE(Action("data/Kick").Calls.empty());
}

TEST_F(ItemSlotsTest, ItemsWithoutSlotsShareOneEmptyTableAndAnItemNeverMadeLogsOnDeselection) {
    ItemContext* first = MakeItem("First", "[]");
    ItemContext* second = MakeItem("Second", "[]");
    // These are pointers, so the test asks for one and the same table, not for two tables that are
    // both empty.
    EXPECT_EQ(first->ActionProvider().EntityActions(), second->ActionProvider().EntityActions());
    EXPECT_EQ(first->ActionProvider().EntityActions(), Core::Actions::ItemActionProvider::ZeroDictionary().get());
    // Created is not called on this item, so it has no provider when it is deselected; it must log
    // that and return.
    auto* bare = GameObject::Create("Bare")->AddComponent<ItemContext>();
    bare->OnDeselect();
    EXPECT_TRUE(testLog.Contains("Null Action provider in Core::Inventory::Items::ItemContext", LogLevel::Error));
}

TEST_F(ItemSlotsTest, ASharedActionForgetsAnItemOnceItIsDestroyedAndEverythingWhenDisposed) {
    ItemContext* gun = MakeItem("Gun", TWO_SLOTS);
    ItemContext* other = MakeItem("Other", TWO_SLOTS);
    // Settings is keyed by the item's uid, so the two items need different ones to get an entry
    // each.
    gun->SetUid(7);
    other->SetUid(8);
    gun->OnSelect();
    other->OnSelect();
    RecordingAction& fire = Action("data/Fire");
    EXPECT_EQ(fire.Settings().size(), 2u);
    SceneManager::Destroy(&other->GetGameObject());
    // Destroy only marks the object; its destruction, and with it the action's forgetting, is
    // complete after the end of the frame.
    SceneManager::EndOfFrame();
    EXPECT_EQ(fire.Settings().size(), 1u);
    EXPECT_EQ(fire.Settings().count(7), 1u);
    EXPECT_EQ(fire.CurrentContext(), nullptr) << "the destroyed item was the bound one";
    // Binds gun again, because the bound item is already null here and the last check would
    // otherwise prove nothing about Dispose.
    gun->OnSelect();
    fire.Dispose();
    EXPECT_TRUE(fire.Settings().empty());
    EXPECT_EQ(fire.CurrentContext(), nullptr);
}

TEST(SimpleTimerAction, RepeatsWhileOnAndFiresAtOnceAfterABlockLongerThanItsInterval) {
    Core::Actions::SimpleTimerAction timer(0.4f);
    int fired = 0;
    timer.SetAction([&] { ++fired; });
    // Ten ticks make 1.0 s, well beyond the 0.4 s interval, so the timer is due by the time it is
    // switched on.
    for (int i = 0; i < 10; ++i) timer.Tick(0.1f);
    EXPECT_EQ(fired, 0) << "off: time passes but nothing fires";
    timer.CanUse(true);
    timer.Tick(0.01f);
    EXPECT_EQ(fired, 1) << "the first tick after switching on fires";
    // Eight ticks make 0.8 s, two intervals of 0.4 s, which takes the count from 1 to 3.
    for (int i = 0; i < 8; ++i) timer.Tick(0.1f);
    EXPECT_EQ(fired, 3) << "then once per interval";
    // A direct use fires at once, without waiting for the interval to run out.
    timer.UseAction();
    EXPECT_EQ(fired, 4);
    timer.CanUse(false);
    timer.UseAction();
    EXPECT_EQ(fired, 4) << "UseAction does nothing while off";
}

class GenericOriginProviderTest : public EngineTest {};

TEST_F(GenericOriginProviderTest, AnUnknownNameFallsBackToTheFirstOriginAndAnEmptyListAnswersNull) {
    auto* provider = GameObject::Create("Head")->AddComponent<Core::Inventory::Origins::GenericOriginProvider>();
    EXPECT_EQ(provider->GetOrigin("gun"), nullptr);
    // Both getters meet the empty list, yet the log may hold only one error.
    EXPECT_EQ(provider->GetStaticOrigin(), nullptr);
    EXPECT_EQ(testLog.Count(LogLevel::Error), 1) << "an empty list is reported once";
    Transform* mouth = &GameObject::Create("Mouth")->GetTransform();
    Transform* gun = &GameObject::Create("Gun")->GetTransform();
    // The order matters: the first entry, mouth, is the answer for unknown names and for the
    // static origin.
    provider->Origins = {{"mouth", mouth}, {"gun", gun}};
    EXPECT_EQ(provider->GetOrigin("gun"), gun);
    EXPECT_EQ(provider->GetOrigin("tail"), mouth);
    EXPECT_TRUE(testLog.Contains("Origin not found: tail", LogLevel::Warning));
    EXPECT_EQ(provider->GetStaticOrigin(), mouth);
}

} // namespace
