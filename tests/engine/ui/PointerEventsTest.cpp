// Hit tests and the routing of pointer, click and drag events.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>
#include <vector>

namespace UiTest {
namespace {

/// Writes every event it receives into a shared log, as "<name> <event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The log is borrowed, not owned, and must outlive the component. Passing false for
    // useThreshold makes drags start without waiting for the drag threshold.
    Recorder(std::vector<std::string>* log, bool useThreshold = true) : _log(log), _useThreshold(useThreshold) {}
    void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Add("begin", e); }
    void OnDrag(const PointerEventData& e) override {
        // The casts cut fractions off towards zero, so the tests use whole-pixel positions to keep
        // the logged deltas exact.
        Add("drag " + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)),
            e);
    }
    void OnEndDrag(const PointerEventData& e) override { Add("end", e); }
    bool UseDragThreshold() const override { return _useThreshold; }

private:
    // Mouse events carry no suffix, while other pointers append their id, as in "Pad down #0", so
    // that a log of several fingers can be told apart.
    void Add(const std::string& what, const PointerEventData& e) {
        _log->push_back(GetGameObject().Name() + " " + what +
                        (e.pointerId == MOUSE_POINTER_ID ? "" : " #" + std::to_string(e.pointerId)));
    }
    std::vector<std::string>* _log;
    bool _useThreshold;
};

class PointerEventsTest : public UiFixture {
protected:
    // The base set-up must run before a canvas is created. Positions passed to Box and to the
    // pointer calls are pixels on this canvas, with y growing downwards.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = PixelCanvas();
    }
    // Turns a miss, which Raycast reports as null, into the text "nothing", so that hits and
    // misses compare the same way.
    std::string HitName(Vector2 p) {
        GameObject* hit = UiSystem::Raycast(p);
        return hit ? hit->Name() : "nothing";
    }
    // Box supplies the Image that makes the button hittable and tintable. The listener keeps the
    // clicks pointer, so the counter must live as long as the button can be clicked; several
    // buttons may share one counter.
    Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h, int* clicks) {
        GameObject* go = Box(parent, name, x, y, w, h);
        auto* button = go->AddComponent<Button>();
        button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }

    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerEventsTest, HitTestTakesTheLastSiblingAndSkipsWhatCannotBeHit) {
    // The boxes overlap from 50 to 100 on both axes: (75, 75) is in both, (25, 25) just in Back,
    // and (175, 175) in neither.
    GameObject* back = Box(canvas, "Back", 0, 0, 100, 100);
    GameObject* front = Box(canvas, "Front", 50, 50, 100, 100);
    UiSystem::Layout();
    EXPECT_EQ(HitName({75, 75}), "Front");
    EXPECT_EQ(HitName({25, 25}), "Back");
    EXPECT_EQ(HitName({175, 175}), "nothing");

    front->GetTransform().SetAsFirstSibling();
    UiSystem::Layout();
    EXPECT_EQ(HitName({75, 75}), "Back") << "sibling order decides";

    front->GetTransform().SetAsLastSibling();
    front->GetComponent<Image>()->SetRaycastTarget(false);
    UiSystem::Layout();
    EXPECT_EQ(HitName({75, 75}), "Back") << "not a raycast target";

    // Undoes the previous obstacle before adding the next, so that each check has a single reason
    // for Front being skipped.
    front->GetComponent<Image>()->SetRaycastTarget(true);
    front->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    UiSystem::Layout();
    EXPECT_EQ(HitName({75, 75}), "Back") << "its canvas group lets pointers through";

    front->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    front->GetComponent<Image>()->SetEnabled(false);
    UiSystem::Layout();
    EXPECT_EQ(HitName({75, 75}), "Back") << "a disabled graphic";

    // No layout pass follows, so the raycast itself has to notice that the object is inactive and
    // not rely on the rects of the last pass.
    back->SetActive(false);
    EXPECT_EQ(HitName({25, 25}), "nothing") << "deactivated after the layout pass";
}

TEST_F(PointerEventsTest, CanvasWithTheHigherSortingOrderLiesOnTop) {
    GameObject* overlay = PixelCanvas("Overlay", 5);
    // The overlay's box is created before the base one, so creation order cannot explain why it
    // wins; the sorting order of 5 does. At -1 it drops below the base canvas.
    Box(overlay, "OverlayBox", 0, 0, 100, 100);
    Box(canvas, "BaseBox", 0, 0, 100, 100);
    UiSystem::Layout();
    EXPECT_EQ(HitName({10, 10}), "OverlayBox");
    overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
    UiSystem::Layout();
    EXPECT_EQ(HitName({10, 10}), "BaseBox");
}

TEST_F(PointerEventsTest, ScrollViewportAndRectMaskClipHitsBelowThem) {
    GameObject* scroll = Box(canvas, "Scroll", 0, 0, 100, 100);
    // Anchors and pivot at (0, 1) pin the content to the top-left corner, as anchor y runs
    // upwards. At 300 high it reaches 200 px below the viewport.
    GameObject* content = Widget(scroll, "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300});
    Box(content, "Inside", 0, 50, 100, 20);
    Box(content, "Outside", 0, 150, 100, 20);
    scroll->AddComponent<ScrollRect>()->SetContent(content->GetComponent<RectTransform>());
    GameObject* masked = Box(canvas, "Masked", 200, 0, 50, 50);
    masked->AddComponent<RectMask>();
    // Covers x 200 to 300 and y 0 to 100, while the mask ends at 250 and 50. So (280, 80) lies in
    // this box but outside the mask.
    Box(masked, "Overhang", 0, 0, 100, 100);
    UiSystem::Layout();
    EXPECT_EQ(HitName({50, 60}), "Inside");
    EXPECT_EQ(HitName({50, 160}), "nothing") << "content below the viewport is clipped";
    EXPECT_EQ(HitName({210, 10}), "Overhang");
    EXPECT_EQ(HitName({280, 80}), "nothing") << "outside the mask";
}

TEST_F(PointerEventsTest, ClickIsAPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    };
    // The first case releases about 85 px from the press and still clicks, because both points lie
    // in the same 100 x 50 button: the shared target counts, not the distance.
    const Case cases[] = {
        {"both on the button", {10, 10}, {90, 40}, 1},
        {"released elsewhere", {10, 10}, {300, 300}, 0},
        {"pressed elsewhere", {300, 300}, {10, 10}, 0},
        {"released on the other button", {10, 10}, {210, 10}, 0},
    };
    int clicks = 0, otherClicks = 0;
    MakeButton(canvas, "Ok", 0, 0, 100, 50, &clicks);
    MakeButton(canvas, "Other", 200, 0, 100, 50, &otherClicks);
    UiSystem::Layout();
    for (const auto& c : cases) {
        // Both counters restart for each case, so one case's click cannot hide in the next. The
        // other button must stay at 0 even when the release lands on it.
        clicks = otherClicks = 0;
        UiSystem::PointerDown(MOUSE_POINTER_ID, c.down);
        UiSystem::PointerUp(MOUSE_POINTER_ID, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(otherClicks, 0) << c.name;
    }
}

TEST_F(PointerEventsTest, ButtonStatesTintItsGraphicAndANonInteractableGroupDisablesIt) {
    int clicks = 0;
    Button* button = MakeButton(canvas, "Ok", 0, 0, 100, 50, &clicks);
    ColorBlock colors;
    colors.Pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.Highlighted = {0.9f, 0.9f, 0.9f, 1};
    button->SetColors(colors);
    auto* image = button->GetComponent<Image>();
    UiSystem::Layout();

    // Hovering alone highlights; a press then takes precedence over the highlight while the
    // pointer stays in the same place.
    UiSystem::PointerMove(MOUSE_POINTER_ID, {10, 10});
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    UiSystem::PointerDown(MOUSE_POINTER_ID, {10, 10});
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    UiSystem::PointerUp(MOUSE_POINTER_ID, {10, 10});
    EXPECT_EQ(clicks, 1);
    // The pointer has to leave the button for it to return to Normal, since a release over it
    // leaves the pointer hovering.
    UiSystem::PointerMove(MOUSE_POINTER_ID, {500, 500});
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);

    // The group sits on the canvas, an ancestor of the button, so this also shows that the flag is
    // inherited. The button's state is read after a layout pass.
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    UiSystem::Layout();
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    UiSystem::PointerDown(MOUSE_POINTER_ID, {10, 10});
    UiSystem::PointerUp(MOUSE_POINTER_ID, {10, 10});
    // The count is still the 1 from the earlier click, so the press and release on the disabled
    // button added nothing.
    EXPECT_EQ(clicks, 1) << "no click while the group is not interactable";
}

TEST_F(PointerEventsTest, DragBeginsAtTheThresholdAndEndsAfterTheRelease) {
    GameObject* pad = Box(canvas, "Pad", 0, 0, 200, 200);
    pad->AddComponent<Recorder>(&log);
    UiSystem::Layout();
    UiSystem::PointerDown(MOUSE_POINTER_ID, {10, 10});
    UiSystem::PointerMove(MOUSE_POINTER_ID, {15, 10});  // 5 px: under the 10 px threshold
    UiSystem::PointerMove(MOUSE_POINTER_ID, {22, 10});  // 12 px from the press
    UiSystem::PointerMove(MOUSE_POINTER_ID, {300, 30}); // captured even outside the pad
    UiSystem::PointerUp(MOUSE_POINTER_ID, {300, 30});
    // The first drag delta is 22 - 15 = 7, measured from the previous move and not from the press,
    // and the next is 300 - 22 = 278. The up event comes before the end of the drag, and no click
    // follows even though the same widget took the press.
    const std::vector<std::string> expected{"Pad down",        "Pad begin", "Pad drag 7,0",
                                            "Pad drag 278,20", "Pad up",    "Pad end"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerEventsTest, HandlerIgnoringTheThresholdDragsFromTheFirstMove) {
    GameObject* pad = Box(canvas, "Pad", 0, 0, 200, 200);
    pad->AddComponent<Recorder>(&log, false);
    UiSystem::Layout();
    UiSystem::PointerDown(0, {10, 10});
    // Moves by (2, 3), about 3.6 px, which the 10 px threshold would have held back.
    UiSystem::PointerMove(0, {12, 13});
    UiSystem::PointerUp(0, {12, 13});
    // Begin and the first drag come from the same move. The click is still delivered after this
    // short drag, between the up and the end events.
    const std::vector<std::string> expected{"Pad down #0", "Pad begin #0", "Pad drag 2,3 #0",
                                            "Pad up #0",   "Pad click #0", "Pad end #0"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAbove) {
    GameObject* parent = Box(canvas, "Parent", 0, 0, 200, 200);
    parent->AddComponent<Recorder>(&log);
    // The child is what the pointer hits, but it has no handler of its own, so the events climb to
    // the parent's Recorder.
    Box(parent, "Child", 0, 0, 50, 50);
    UiSystem::Layout();
    UiSystem::PointerDown(MOUSE_POINTER_ID, {10, 10});
    UiSystem::PointerUp(MOUSE_POINTER_ID, {10, 10});
    const std::vector<std::string> expected{"Parent down", "Parent up", "Parent click"};
    EXPECT_EQ(log, expected);
}

TEST_F(PointerEventsTest, TwoFingersAreCapturedByTheWidgetsTheyWentDownOn) {
    GameObject* left = Box(canvas, "Left", 0, 0, 100, 100);
    left->AddComponent<Recorder>(&log, false);
    GameObject* right = Box(canvas, "Right", 500, 0, 100, 100);
    right->AddComponent<Recorder>(&log, false);
    UiSystem::Layout();
    UiSystem::PointerDown(0, {10, 10});
    UiSystem::PointerDown(1, {510, 10});
    UiSystem::PointerMove(0, {520, 10}); // finger 0 crosses over the right widget: still the left one's
    UiSystem::PointerMove(1, {10, 10});
    UiSystem::PointerUp(1, {10, 10});
    UiSystem::PointerUp(0, {520, 10});
    // Deltas are kept per finger: 520 - 10 = 510 for finger 0 and 10 - 510 = -500 for finger 1. Up
    // and end go to the widget that took the press, and there is no click because both fingers are
    // released over the other widget.
    const std::vector<std::string> expected{
        "Left down #0",         "Right down #1", "Left begin #0", "Left drag 510,0 #0", "Right begin #1",
        "Right drag -500,0 #1", "Right up #1",   "Right end #1",  "Left up #0",         "Left end #0"};
    EXPECT_EQ(log, expected);
    // The capture ends with the release; a pointer that stayed taken would keep later input from
    // the rest of the program.
    EXPECT_FALSE(UiSystem::IsPointerTaken(0));
}

TEST_F(PointerEventsTest, DragInAScrollAreaScrollsWithinItsRangeAndCancelsTheButtonsClick) {
    GameObject* scroll = Box(canvas, "Scroll", 0, 0, 100, 100);
    GameObject* content = Widget(scroll, "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetControlChildWidth(true);
    int clicks = 0;
    // The positions passed here do not matter, since the column places the items: six of 50 px
    // fill the 300 px content exactly, which leaves a scroll range of 300 - 100 = 200.
    for (int i = 0; i < 6; ++i) MakeButton(content, "Item" + std::to_string(i), 0, 0, 100, 50, &clicks);
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->SetContent(content->GetComponent<RectTransform>());
    UiSystem::Layout();

    // Child 1 covers y 50 to 100, so it is the one under the press at y 90.
    Button* pressed = content->GetTransform().GetChild(1)->GetGameObject().GetComponent<Button>();
    UiSystem::PointerDown(MOUSE_POINTER_ID, {50, 90});
    EXPECT_EQ(pressed->CurrentState(), SelectionState::Pressed);
    UiSystem::PointerMove(MOUSE_POINTER_ID, {50, 40}); // drag up 50 px: content moves up 50 px
    EXPECT_NE(pressed->CurrentState(), SelectionState::Pressed) << "the drag released the pressed button";
    UiSystem::Layout();
    EXPECT_TRUE(RectNear(RectOf(content), {0, -50, 100, 300}));
    // Returning to the start puts the release over the button that was pressed, so a count of 0
    // can come just from the drag having cancelled the click.
    UiSystem::PointerMove(MOUSE_POINTER_ID, {50, 90}); // and back: released over the same button
    UiSystem::Layout();
    UiSystem::PointerUp(MOUSE_POINTER_ID, {50, 90});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scrollRect->IsDragging());

    UiSystem::PointerDown(MOUSE_POINTER_ID, {50, 90});
    // A drag of 490 px up would put the content at -490; it stops at -200, where its bottom edge
    // meets the viewport's. The further move to -500 must not shift it either.
    UiSystem::PointerMove(MOUSE_POINTER_ID, {50, -400}); // far beyond: the bottom edge stops at the viewport's
    UiSystem::PointerMove(MOUSE_POINTER_ID, {50, -500});
    UiSystem::Layout();
    EXPECT_TRUE(RectNear(RectOf(content), {0, -200, 100, 300}));
    UiSystem::PointerUp(MOUSE_POINTER_ID, {50, -500});
    // The last item is now in view and clicks.
    UiSystem::PointerDown(MOUSE_POINTER_ID, {50, 80});
    // With the content at -200, the last item's 250 to 300 shows at 50 to 100, so y 80 falls on
    // Item5.
    UiSystem::PointerUp(MOUSE_POINTER_ID, {50, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitName({50, 80}), "Item5");
}

TEST_F(PointerEventsTest, DestroyedWidgetIsNeitherHitNorCalledBack) {
    GameObject* pad = Box(canvas, "Pad", 0, 0, 100, 100);
    pad->AddComponent<Recorder>(&log);
    UiSystem::Layout();
    UiSystem::PointerDown(MOUSE_POINTER_ID, {10, 10});
    // Destroyed between press and release, while the pointer is still captured by it. The release
    // must find the target gone: no up or click may reach the dead component.
    SceneManager::DestroyImmediate(pad);
    UiSystem::PointerUp(MOUSE_POINTER_ID, {10, 10});
    // Raycast is called without a new layout pass, so it must not return an object remembered from
    // the earlier one.
    EXPECT_EQ(HitName({10, 10}), "nothing");
    const std::vector<std::string> expected{"Pad down"};
    EXPECT_EQ(log, expected);
}

} // namespace
} // namespace UiTest
