// Held item models on the player's body in the shipped game: which model each view shows and where,
// the hand grips through the body's and the first-person hands' rigs, items without a model for the
// view, the first-person sequencer's start, and the model instances going with their item.
#include "game/PlayerGameFixture.h"
#include "engine/content/ContentFixtures.h"

#include "Scripts/Core/AnimationRigging/IRigProvider.h"
#include "Scripts/Core/CameraSystem/FirstPersonCameraController.h"
#include "Scripts/Core/Entity/Characters/CharacterAnimator.h"
#include "Scripts/Core/Inventory/BaseInventory.h"
#include "Scripts/Core/Inventory/Items/ItemAnimationBehaviour.h"
#include "Scripts/Core/Inventory/Items/ItemContext.h"
#include "Scripts/Core/Inventory/Items/ItemModel.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/rigging/Rig.h"
#include "engine/scene/GameObject.h"

#include <filesystem>
#include <string>

using namespace Engine;
using Core::CameraSystem::CameraService;
using Core::Inventory::Items::ItemContext;
using Core::Inventory::Items::ItemModel;

namespace {

/// A model with its grip points and muzzle apart from its origin, so a misplaced bind shows.
std::string ModelTemplate(const std::string& name) {
    // Children carry the names the component's refs use: "Grip", "Front" and "Muzzle". Grip alone
    // is rotated, 20 degrees about z, so a bind that drops the grip point's rotation misses by an
    // angle the tests can measure.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ItemModel", "fields": {
        "_firstGripPoint": {"ref": "Grip"}, "_secondGripPoint": {"ref": "Front"}, "Origin": {"ref": "Muzzle"}}}],
      "children": [{"name": "Grip", "position": [0, -0.05, -0.05], "rotation": [0, 0, 20]},
                   {"name": "Front", "position": [0, 0, 0.3]}, {"name": "Muzzle", "position": [0, 0.02, 0.45]}]})";
}

// A bare list of fields with no braces and no trailing comma; MakeItem wraps it and appends ", "
// plus the case's fields, so those may not be empty. The body and first-person offsets, rotations
// and scales all differ, so a model placed with the wrong view's values is caught. ModelViews
// repeats these numbers and must change with them.
constexpr const char* BASE_FIELDS = R"("RequireInject": true, "_itemBone": "Chest",
    "_modelOffset": [0.1, 0.2, 0.4], "_modelRotation": [0, 90, 0],
    "_fpvModelOffset": [0.01, 0.02, 0.03], "_fpvModelRotation": [0, 0, 10], "_fpvModelScale": [0.5, 0.5, 0.5],
    "_fpvHandPos": [0, -0.05, 0.02], "_fpvHandScale": [1, 1, 1], "UseFpvHands": true,
    "_animationBehaviour": {"Behaviours": [{"Key": "isIdling", "ExitTime": 0.1, "CanCancel": true},
                                          {"Key": "Shoot", "ExitTime": 0.25}]})";

// MakeItem only parents the item under the inventory's transform and makes no call to add it, so
// the tests drive OnSelect, InventoryUpdate, OnChangeView and OnDeselect themselves.
class ItemContextModelTest : public PlayerGameFixture {
protected:
    /// The game runs on a copy of the shipped content with the test's model templates beside it.
    void Configure(ApplicationOptions& options) override {
        // Reads the shipped root before it is replaced below. Without overwrite_existing the copy
        // would throw on the first file already present in the target.
        std::filesystem::copy(options.ContentRoot, content.Dir(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        content.Write("templates/test/GunModel", ModelTemplate("GunModel"));
        content.Write("templates/test/GunFpvModel", ModelTemplate("GunFpvModel"));
        options.ContentRoot = content.Dir();
    }
    // The base SetUp has to come first, since the body and the camera service used here come from
    // it.
    void SetUp() override {
        PlayerGameFixture::SetUp();
        ASSERT_NE(Body(), nullptr);
        // The test's items are the only ones held: the body's own items are put away and their grips let go.
        RunFrames(1);
        // Removes index 0 until the list is empty, so the ids need not be known; the loop ends
        // only because each removal shortens the list.
        auto& held = *Body()->Inventory;
        while (held.InventoryItems().Count() > 0) held.RemoveItem(held.InventoryItems()[0].Id());
        // Grip weights take some frames to fall, and later tests expect exactly 0 on the body's
        // rigs, so the release gets 30 frames to finish.
        RunFrames(30);
        // Switching the view needs the concrete service; the pointer is borrowed, and
        // cameraService remains the owner.
        service = dynamic_cast<CameraService*>(cameraService.get());
        ASSERT_NE(service, nullptr);
    }

    /// An item with `fields` (besides BASE_FIELDS) made on the player's body as the item factory makes
    /// one, played into its first frame.
    ItemContext* MakeItem(const std::string& fields) {
        // The counter runs on across all tests in the process, giving Gun0, Gun1 and so on, so no
        // item shares a template path with an earlier one.
        static int made = 0;
        const std::string path = "templates/test/Gun" + std::to_string(made++);
        content.Write(path, R"({"name": "TestGun", "components": [{"type": "ItemContext", "fields": {)" +
                                std::string(BASE_FIELDS) + ", " + fields + "}}]}");
        GameObject* source = Content::ContentLoader::LoadTemplate(path);
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void.
        // A failed load therefore returns null, and each caller asserts on the result.
        EXPECT_NE(source, nullptr) << ::testing::PrintToString(Content::ContentLoader::LastErrors());
        if (!source) return nullptr;
        auto* inventory = Body()->GetComponent<Core::Inventory::BaseInventory>();
        GameObject* copy = SceneManager::Instantiate(*source, inventory->InventoryTransform.Get());
        auto* item = copy->GetComponent<ItemContext>();
        auto resolver = Sandbox();
        // Injection comes before the owner is set and before Created, so the item has its services
        // when those calls run.
        resolver->Inject(*item);
        item->SetOwner(Body());
        item->Created(*resolver);
        RunFrames(1);
        return item;
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on in the
    // wrong view with the failure recorded.
    void View(bool thirdPerson) {
        if (thirdPerson) service->SetThirdPerson();
        else service->SetFirstPerson();
        ASSERT_EQ(cameraService->IsThirdPerson(), thirdPerson);
    }
    Core::CameraSystem::FirstPersonHands* Hands() const { return cameraService->FpvCam()->FPVHands.Get(); }
    Transform* ItemHolder() const { return &cameraService->FpvCam()->ItemAnimation->GetTransform(); }
    Transform* ChestBone() const {
        return Body()->CharacterAnimator->Animator->GetBoneTransform(Anim::HumanBodyBones::Chest);
    }
    static const Core::AnimationRigging::RigElementController& Rig(const Core::AnimationRigging::IRigProvider& rigs,
                                                                   const char* name) {
        return *rigs.Rigs().at(name);
    }
    const Core::AnimationRigging::IRigProvider& BodyRigs() const { return *Body()->RigProvider(); }
    const Core::AnimationRigging::IRigProvider& HandRigs() const { return *Hands()->RigProvider.Get(); }
    /// The item models active in the scene.
    static int ActiveModels() {
        int active = 0;
        // Looks through the whole scene, so the zero expected after deselection also depends on
        // SetUp having put the body's own items away. ActiveInHierarchy counts a model under an
        // inactive parent as hidden.
        for (ItemModel* model : SceneManager::FindObjectsOfType<ItemModel>())
            if (model->GetGameObject().ActiveInHierarchy()) ++active;
        return active;
    }

    // Held by the fixture because it is needed beyond Configure: MakeItem keeps writing item
    // templates into the same directory while the game runs.
    ContentFixtures::TempContent content;
    CameraService* service = nullptr;
};

// ---- which model each view shows ----------------------------------------------------------------------------

enum class Shown { None, OnBone, OnHolder };

// Name becomes the test's suffix, so it must be unique and made of characters gtest accepts.
// SeparateInFirstPerson is read only when a first-person model is expected; for the other cases
// its value has no effect.
struct ViewCase {
    const char* Name;
    const char* Fields;
    Shown ThirdPerson;
    Shown FirstPerson;
    bool SeparateInFirstPerson;
};

// gtest finds this overload by argument type and prints the case's name instead of the struct's
// raw bytes.
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.Name; }

class ModelViews : public ItemContextModelTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ModelViews, EachViewShowsItsModelWhereItBelongs) {
    ItemContext* item = MakeItem(GetParam().Fields);
    ASSERT_NE(item, nullptr);
    // One item goes through both views, third person first. The view is set before OnSelect, and
    // the deselection at the end of each pass means the second starts with nothing shown.
    for (bool thirdPerson : {true, false}) {
        SCOPED_TRACE(thirdPerson ? "third person" : "first person");
        View(thirdPerson);
        item->OnSelect();
        const Shown expected = thirdPerson ? GetParam().ThirdPerson : GetParam().FirstPerson;
        ItemModel* shown = item->RuntimeModel();
        if (expected == Shown::None) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(item->ModelOrigin(thirdPerson), nullptr);
            // A null RuntimeModel alone would not reveal an instance left visible under the
            // first-person camera, so the scene is searched for one as well.
            for (ItemModel* model : SceneManager::FindObjectsOfType<ItemModel>())
                EXPECT_FALSE(model->GetTransform().IsChildOf(&cameraService->FpvCam()->GetTransform()) &&
                             model->GetGameObject().ActiveInHierarchy())
                    << "no model in the first-person rig";
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
            EXPECT_EQ(item->ModelOrigin(thirdPerson), shown->Origin.Get());
            Transform& t = shown->GetTransform();
            if (expected == Shown::OnBone) {
                EXPECT_EQ(t.Parent(), ChestBone());
                EXPECT_EQ(t.LocalPosition(), Vector3(0.1f, 0.2f, 0.4f));
                // Rotations are compared by angle with a small tolerance, as rounding can alter a
                // quaternion's components; positions and scales are expected to arrive unchanged.
                EXPECT_LT(Math::Angle(t.LocalRotation(), Math::Euler(0, 90, 0)), 0.01f);
                EXPECT_EQ(t.LocalScale(), Vector3(1));
            } else {
                EXPECT_EQ(t.Parent(), ItemHolder());
                EXPECT_EQ(t.LocalPosition(), Vector3(0.01f, 0.02f, 0.03f));
                EXPECT_LT(Math::Angle(t.LocalRotation(), Math::Euler(0, 0, 10)), 0.01f);
                EXPECT_EQ(t.LocalScale(), Vector3(0.5f));
            }
            if (!thirdPerson) {
                const char* expectedModel = GetParam().SeparateInFirstPerson ? "GunFpvModel" : "GunModel";
                // rfind from position 0 is a starts-with test, so anything appended to the
                // instance's name is ignored. Neither "GunModel" nor "GunFpvModel" is a prefix of
                // the other, so the two cannot be confused.
                EXPECT_EQ(shown->GetGameObject().Name().rfind(expectedModel, 0), 0u) << shown->GetGameObject().Name();
            }
        }
        // Checked even when no model is expected: the hands follow the view, not the item's model.
        EXPECT_EQ(Hands()->GetGameObject().ActiveSelf(), !thirdPerson) << "the hands show in first person only";
        item->OnDeselect();
        EXPECT_EQ(ActiveModels(), 0) << "deselection hides every model";
    }
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0);
}

// FirstPersonOnly names an _itemModel yet expects none in third person, so CanTPV decides over the
// template. OneModelForBoth expects GunModel on the chest bone at (0.1, 0.2, 0.4) with scale 1,
// then on the holder at (0.01, 0.02, 0.03) with scale 0.5.
INSTANTIATE_TEST_SUITE_P(
    Items, ModelViews,
    ::testing::Values(
        ViewCase{"FirstPersonOnly",
                 R"("CanTPV": false, "CanFPV": true, "_separateFpvModel": true,
                    "_itemModel": {"template": "templates/test/GunModel"}, "_fpvModel": {"template": "templates/test/GunFpvModel"})",
                 Shown::None, Shown::OnHolder, true},
        ViewCase{"ThirdPersonOnly",
                 R"("CanTPV": true, "CanFPV": false, "_itemModel": {"template": "templates/test/GunModel"})",
                 Shown::OnBone, Shown::None, false},
        ViewCase{"OneModelForBoth",
                 R"("CanTPV": true, "CanFPV": true, "_itemModel": {"template": "templates/test/GunModel"})",
                 Shown::OnBone, Shown::OnHolder, false},
        ViewCase{"NoModelAtAll", R"("CanTPV": true, "CanFPV": true, "_gripType": "TwoBones")", Shown::None, Shown::None,
                 false}),
    [](const ::testing::TestParamInfo<ViewCase>& paramInfo) { return std::string(paramInfo.param.Name); });

TEST_F(ItemContextModelTest, AnItemHeldInHandSitsInTheNamedHandOfTheFirstPersonHands) {
    struct Case {
        const char* Fields;
        bool Left;
    };
    for (const Case& c :
         {Case{R"("PlaceInHand": true)", false}, Case{R"("PlaceInHand": true, "PlaceInLeft": true)", true}}) {
        ItemContext* item = MakeItem(std::string(R"("CanTPV": true, "CanFPV": true, "_gripType": "TwoBones",
                                                   "_itemModel": {"template": "templates/test/GunModel"}, )") +
                                     c.Fields);
        ASSERT_NE(item, nullptr);
        View(false);
        item->OnSelect();
        Transform* hand = c.Left ? Hands()->LeftHand.Get() : Hands()->RightHand.Get();
        EXPECT_EQ(item->RuntimeModel()->GetTransform().Parent(), hand) << c.Fields;
        item->InventoryUpdate();
        // The grip tests expect full weight after the same 20 frames, so a weight of 0 here means
        // no bind, not a blend still under way.
        RunFrames(20);
        EXPECT_FLOAT_EQ(Rig(BodyRigs(), "firstGrip").Weight(), 0) << "a model in hand binds no grips";
        item->OnDeselect();
        // Each case removes its item and runs a frame, so the next one starts without a leftover
        // model in a hand.
        SceneManager::Destroy(&item->GetGameObject());
        RunFrames(1);
    }
}

// ---- grips ----------------------------------------------------------------------------------------------

TEST_F(ItemContextModelTest, GripTargetsFollowTheGripPointsAndSitOffsetInThirdPersonOnly) {
    ItemContext* item = MakeItem(R"("CanTPV": true, "CanFPV": true, "_gripType": "TwoBones",
                                    "_itemModel": {"template": "templates/test/GunModel"})");
    ASSERT_NE(item, nullptr);
    // Multiplied on the right of the grip's rotation, so the quarter turn is about the grip
    // point's own x axis, not the world's.
    const Quaternion turn = Math::AngleAxis(90, Math::Right);
    struct Case {
        bool ThirdPerson;
        Vector3 Offset;
    };
    // The offset is along world y: in third person a grip point at height 1.3 puts its target at
    // 1.2, while in first person the two coincide.
    for (const Case& c : {Case{true, Vector3(0, 0.1f, 0)}, Case{false, Vector3(0)}}) {
        SCOPED_TRACE(c.ThirdPerson ? "third person" : "first person");
        View(c.ThirdPerson);
        item->OnSelect();
        RunFrames(20);
        // Updated after the frames, with none run before the comparison, so the targets are
        // measured against the grip points' current pose.
        item->InventoryUpdate();
        ItemModel* model = item->RuntimeModel();
        ASSERT_NE(model, nullptr);
        // Targets are read from the rigs of the view being tested, but the weight below is always
        // read from the body's.
        const auto& rigs = c.ThirdPerson ? BodyRigs() : HandRigs();
        for (auto [rig, grip] :
             {std::pair{"firstGrip", model->FirstGripPoint()}, std::pair{"secondGrip", model->SecondGripPoint()}}) {
            const Transform* target = Rig(rigs, rig).RigTarget.Get();
            ASSERT_NE(target, nullptr) << rig;
            const Vector3 expected = grip->Position() - c.Offset;
            EXPECT_LT(glm::distance(target->Position(), expected), 1e-4f) << rig;
            EXPECT_LT(Math::Angle(target->Rotation(), grip->Rotation() * turn), 0.05f) << rig;
            EXPECT_FLOAT_EQ(Rig(BodyRigs(), rig).Weight(), 1) << rig << ": the body's grip is on in either view";
        }
        item->OnDeselect();
        RunFrames(20);
        EXPECT_FLOAT_EQ(Rig(BodyRigs(), "firstGrip").Weight(), 0) << "deselection lets go";
        EXPECT_FLOAT_EQ(Rig(BodyRigs(), "secondGrip").Weight(), 0);
    }
}

TEST_F(ItemContextModelTest, AOneBoneItemBindsOnlyTheFirstGrip) {
    ItemContext* item = MakeItem(R"("CanTPV": true, "CanFPV": true, "_gripType": "OneBone",
                                    "_itemModel": {"template": "templates/test/GunModel"})");
    ASSERT_NE(item, nullptr);
    // Taken before selection and in local space, so the body's own movement does not count as a
    // change to the target.
    Transform* second = Rig(BodyRigs(), "secondGrip").RigTarget.Get();
    const Vector3 before = second->LocalPosition();
    item->OnSelect();
    RunFrames(20);
    item->InventoryUpdate();
    EXPECT_FLOAT_EQ(Rig(BodyRigs(), "firstGrip").Weight(), 1);
    EXPECT_FLOAT_EQ(Rig(BodyRigs(), "secondGrip").Weight(), 0);
    EXPECT_EQ(second->LocalPosition(), before);
}

struct NoModelCase {
    const char* Name;
    bool ThirdPerson;
    const char* Fields;
};

void PrintTo(const NoModelCase& c, std::ostream* out) { *out << c.Name; }

class NoModelForTheView : public ItemContextModelTest, public ::testing::WithParamInterface<NoModelCase> {};

TEST_P(NoModelForTheView, IsSkippedByTheGripsAndTheEquip) {
    ItemContext* item = MakeItem(GetParam().Fields);
    ASSERT_NE(item, nullptr);
    View(GetParam().ThirdPerson);
    item->OnSelect();
    const auto& rigs = GetParam().ThirdPerson ? BodyRigs() : HandRigs();
    const Vector3 before = Rig(rigs, "firstGrip").RigTarget->LocalPosition();
    // Updating after every frame gives a late bind 20 chances to show, where a single update could
    // miss it.
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        item->InventoryUpdate();
    }
    EXPECT_EQ(item->RuntimeModel(), nullptr);
    EXPECT_FLOAT_EQ(Rig(BodyRigs(), "firstGrip").Weight(), 0) << "no grip without a model";
    EXPECT_EQ(Rig(rigs, "firstGrip").RigTarget->LocalPosition(), before);
    // Both calls are made with no model present; the log checks below then require that neither
    // reported an error or an exception.
    item->OnChangeView();
    item->OnDeselect();
    EXPECT_EQ(testLog.Count(LogLevel::Error), 0);
    EXPECT_EQ(testLog.Count(LogLevel::Exception), 0);
}

// The first case has both templates but forbids third person. The second asks for a separate
// first-person model and names none, and null is expected rather than a fall back to GunModel.
INSTANTIATE_TEST_SUITE_P(
    Items, NoModelForTheView,
    ::testing::Values(
        NoModelCase{"ThirdPersonWithCanTPVFalse", true,
                    R"("CanTPV": false, "CanFPV": true, "_gripType": "TwoBones", "_separateFpvModel": true,
                                     "_itemModel": {"template": "templates/test/GunModel"}, "_fpvModel": {"template": "templates/test/GunFpvModel"})"},
        NoModelCase{"FirstPersonWithoutAnInstance", false,
                    R"("CanTPV": true, "CanFPV": true, "_gripType": "TwoBones", "_separateFpvModel": true,
                                     "_itemModel": {"template": "templates/test/GunModel"})"}),
    [](const ::testing::TestParamInfo<NoModelCase>& paramInfo) { return std::string(paramInfo.param.Name); });

// ---- the sequencer and the item's end -----------------------------------------------------------------------

TEST_F(ItemContextModelTest, ThePlayersFirstPersonItemStartsItsSequencerAndPlaysOnlyInFirstPerson) {
    ItemContext* item =
        MakeItem(R"("CanTPV": true, "CanFPV": true, "_itemModel": {"template": "templates/test/GunModel"})");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsPlayerOwned);
    auto* sequencer = item->AnimationBehaviour();
    // Checked before any selection: creating the item is enough to start the sequencer.
    ASSERT_TRUE(sequencer->IsInited());
    item->OnSelect();
    // No View call comes before this, so the check relies on the game starting in third person.
    // The next animation must still be isIdling, the first entry in BASE_FIELDS.
    item->PlayAnim(Anim::StringToHash("Shoot"));
    ASSERT_NE(sequencer->NextHandAnimation(), nullptr);
    EXPECT_EQ(sequencer->NextHandAnimation()->Key, "isIdling") << "third person queues nothing";
    View(false);
    item->OnChangeView();
    item->PlayAnim(Anim::StringToHash("Shoot"));
    // PlayAnim only queues; the expected result is that this update makes Shoot the current
    // animation, with no frame run in between.
    item->InventoryUpdate();
    ASSERT_NE(sequencer->CurrentHandAnimation(), nullptr);
    EXPECT_EQ(sequencer->CurrentHandAnimation()->Key, "Shoot");

    ItemContext* thirdPersonOnly =
        MakeItem(R"("CanTPV": true, "CanFPV": false, "_itemModel": {"template": "templates/test/GunModel"})");
    ASSERT_NE(thirdPersonOnly, nullptr);
    EXPECT_FALSE(thirdPersonOnly->AnimationBehaviour()->IsInited()) << "no first-person model, no sequencer";
}

TEST_F(ItemContextModelTest, TheModelInstancesAreDestroyedWithTheirItem) {
    ItemContext* item = MakeItem(R"("CanTPV": true, "CanFPV": true, "_separateFpvModel": true,
                                    "_itemModel": {"template": "templates/test/GunModel"}, "_fpvModel": {"template": "templates/test/GunFpvModel"})");
    ASSERT_NE(item, nullptr);
    // Handles turn false once their object is destroyed, which a raw pointer could not show.
    Handle<ItemModel> thirdPerson = item->GetModel(true);
    Handle<ItemModel> firstPerson = item->GetModel(false);
    ASSERT_TRUE(thirdPerson);
    ASSERT_TRUE(firstPerson);
    // With no parent, this instance does not go down with the item's hierarchy, so the item has to
    // destroy it itself.
    EXPECT_EQ(firstPerson->GetTransform().Parent(), nullptr) << "the first-person instance lives outside the item";
    // Started before the item is destroyed, so that a wait is pending when its end comes.
    auto sequencerWait = item->AnimationBehaviour()->PlayAnimAsync("Shoot", "Punch1");
    SceneManager::Destroy(&item->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(thirdPerson);
    EXPECT_FALSE(firstPerson);
    EXPECT_TRUE(sequencerWait.IsCompleted()) << "the item's end ends its sequencer's waits";
}

} // namespace
