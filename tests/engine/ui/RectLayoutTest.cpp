// Anchors, pivot and canvas scaling into screen rects; layout groups placing children.
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <vector>

namespace UiTest {
namespace {

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, CanvasScaleFactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // For 3840 x 1080 the ratios to the reference are 2 and 1. Halfway in log space gives 2^0.5 =
    // 1.41421356, where a plain average would give 1.5. A match of 0 takes the width ratio alone
    // and 1 the height ratio alone.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f}, {{960, 540}, 0.5f, 0.5f},          {{3840, 1080}, 0.0f, 2.0f},
        {{3840, 1080}, 1.0f, 1.0f}, {{3840, 1080}, 0.5f, 1.41421356f}, {{1280, 720}, 1.0f, 720.0f / 1080.0f},
    };
    // Stands alone, without a game object: the factor follows from the canvas settings and the
    // screen size passed in.
    Canvas canvas;
    canvas.SetReferenceResolution({1920, 1080});
    for (const auto& c : cases) {
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactorFor(c.screen), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the screen size and the match value no longer count, so 640 x 480 gives the
    // constant 2.
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas.SetConstantScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({640, 480}), 2.0f);
}

// Reference 1000 x 500 matched on width: on 1000 x 500 a unit is a pixel; on 2000 x 500 a unit is two
// pixels while the height stays 500, so anchored and stretched parts move differently.
TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsGiveTheScreenRectAtTwoScreenSizes) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect onSmall, onWide;
    };
    // Anchors and positions have y upwards, the expected rects have y downwards from the top of
    // the screen. Bottom-left on the small screen: y = 500 - 20 - 50 = 430; on the wide one, with
    // units doubled, 500 - 40 - 100 = 360. For stretched anchors the size is added to the span
    // between them: 1000 - 20 = 980 wide, and on the wide screen (500 / 2 - 40) * 2 = 420 high.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {450, 225, 100, 50},
         {900, 200, 200, 100}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 430, 100, 50}, {20, 360, 200, 100}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 10, 100, 50}, {1780, 20, 200, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 980, 460},
         {20, 40, 1960, 420}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {0, 5, 1000, 60}, {0, 10, 2000, 120}},
        {"pivot on the left edge",
         {0.25f, 0.5f},
         {0.25f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {80, 40},
         {250, 230, 80, 40},
         {500, 210, 160, 80}},
    };
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1000, 500});
    // A match of 0 takes the width alone, so the 2000 px screen doubles the unit although its
    // height is unchanged.
    canvas->SetMatchWidthOrHeight(0);
    // Filled in the order of cases, because the checks below pair widget and case by index.
    std::vector<GameObject*> widgets;
    for (const auto& c : cases)
        widgets.push_back(Widget(root, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));

    UiSystem::SetScreenSize({1000, 500});
    UiSystem::Layout();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(RectNear(RectOf(widgets[i]), cases[i].onSmall)) << cases[i].name;
    // The same widgets are laid out again, so this also checks that a new screen size replaces the
    // rects of the previous pass.
    UiSystem::SetScreenSize({2000, 500});
    UiSystem::Layout();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(RectNear(RectOf(widgets[i]), cases[i].onWide)) << cases[i].name;
}

TEST_F(RectLayoutTest, LocalScaleShrinksARectAboutItsPivotAndEverythingInsideIt) {
    GameObject* root = PixelCanvas();
    // Puts the centre of the screen at (500, 250), from which the expected rects are worked out.
    UiSystem::SetScreenSize({1000, 500});
    GameObject* panel = Widget(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // Stretched with no insets, so it must match the panel's scaled rect exactly.
    GameObject* fill = Widget(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* dot = Widget(panel, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {40, 20});
    UiSystem::Layout();
    EXPECT_TRUE(RectNear(RectOf(panel), {450, 225, 100, 50}));
    EXPECT_TRUE(RectNear(RectOf(fill), {450, 225, 100, 50}));
    // The panel's scale halves the offset as well as the size: the centre is at 500 + 20 * 0.5 =
    // 510 and the width is 20, so the left edge is at 500.
    EXPECT_TRUE(RectNear(RectOf(dot), {500, 245, 20, 10}));
    // The unscaled size in canvas units is what the panel's layout works with.
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->Size().x, 200.0f);
    // The dot has no scale of its own; the 0.5 comes down from the panel.
    EXPECT_FLOAT_EQ(dot->GetComponent<RectTransform>()->UnitScale().x, 0.5f);
}

TEST_F(RectLayoutTest, InactiveObjectsAndTheirSubtreesAreNotLaidOut) {
    GameObject* root = PixelCanvas();
    GameObject* hidden = Box(root, "Hidden", 0, 0, 10, 10);
    GameObject* child = Box(hidden, "Child", 0, 0, 5, 5);
    hidden->SetActive(false);
    UiSystem::Layout();
    EXPECT_FALSE(child->GetComponent<RectTransform>()->IsLaidOut());
    // The one rect laid out is the canvas itself; the hidden box and its child do not count.
    EXPECT_EQ(UiSystem::LaidOutCount(), 1u);
}

// ---- layout groups -------------------------------------------------------------------------------

/// A 300 x 200 panel at the canvas origin, padding left 10, right 20, top 5, bottom 15 (inner 270 x 180).
class LayoutGroupTest : public UiFixture {
protected:
    // Makes a new canvas on each call, so a test that loops over cases resets the scene first to
    // avoid stacking up canvases.
    GameObject* Panel() {
        GameObject* root = PixelCanvas();
        return Box(root, "Panel", 0, 0, 300, 200);
    }
    // Anchors every child at the panel's centre with no offset. Without a layout group they would
    // lie on top of each other, so the positions that the tests expect can come just from the
    // group.
    static std::vector<GameObject*> Children(GameObject* panel, const std::vector<Vector2>& sizes) {
        std::vector<GameObject*> out;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            out.push_back(
                Widget(panel, "Child" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, sizes[i]));
        return out;
    }
    static constexpr Padding PADDING{10, 20, 5, 15};
};

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceChildrenByPaddingSpacingAlignmentAndControl) {
    struct Case {
        const char* name;
        bool horizontal;
        TextAnchor alignment;
        bool controlWidth, controlHeight;
        std::vector<Rect> expected;
    };
    // Three controlled children share the inner width left after two gaps of 10: 250 / 3, about
    // 83.3 each, whatever their own widths.
    const float third = (270.0f - 20.0f) / 3.0f;
    // Centred row: children and gaps take 50 + 60 + 70 + 20 = 200 of 270, so half the spare 70
    // goes in front and x starts at 10 + 35 = 45. Each child is centred in height by itself: 5 +
    // (180 - 40) / 2 = 75 for the first. Lower-right column: 110 of 180 is used, so y starts at 5
    // + 70 = 75, and right edges meet at 300 - 20 = 280.
    const Case cases[] = {
        {"row, upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 5, 50, 40}, {70, 5, 60, 30}, {140, 5, 70, 20}}},
        {"row, centred",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         {{45, 75, 50, 40}, {105, 80, 60, 30}, {175, 85, 70, 20}}},
        {"row, sizes controlled",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 5, third, 180}, {10 + third + 10, 5, third, 180}, {10 + 2 * (third + 10), 5, third, 180}}},
        {"column, lower right",
         false,
         TextAnchor::LowerRight,
         false,
         false,
         {{230, 75, 50, 40}, {220, 125, 60, 30}, {210, 165, 70, 20}}},
        {"column, width controlled",
         false,
         TextAnchor::UpperLeft,
         true,
         false,
         {{10, 5, 270, 40}, {10, 55, 270, 30}, {10, 95, 270, 20}}},
    };
    for (const auto& c : cases) {
        SceneManager::Reset();
        GameObject* panel = Panel();
        // Rows and columns share this base class, so one set of calls configures either.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.horizontal) group = panel->AddComponent<HorizontalLayoutGroup>();
        else group = panel->AddComponent<VerticalLayoutGroup>();
        group->SetPadding(PADDING);
        group->SetSpacing(10);
        group->SetChildAlignment(c.alignment);
        group->SetControlChildWidth(c.controlWidth);
        group->SetControlChildHeight(c.controlHeight);
        // Added after the group is configured; placement happens in the layout pass, not when a
        // child is attached.
        auto children = Children(panel, {{50, 40}, {60, 30}, {70, 20}});
        UiSystem::Layout();
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_TRUE(RectNear(RectOf(children[i]), c.expected[i])) << c.name << ", child " << i;
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceInARow) {
    GameObject* panel = Panel();
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding(PADDING);
    group->SetSpacing(10);
    auto children = Children(panel, {{50, 40}, {60, 30}, {70, 20}});
    children[1]->SetActive(false);
    UiSystem::Layout();
    // x is 10 + 50 + 10 = 70, the place the hidden child would have had: it takes neither its
    // width nor a gap.
    EXPECT_TRUE(RectNear(RectOf(children[2]), {70, 5, 70, 20}));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeftByItsConstraint) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        TextAnchor alignment;
        std::vector<Vector2> topLefts;
    };
    // Flexible: three cells need 3 * 80 + 2 * 10 = 260 of the 270 inner width and a fourth would
    // need 350, so there are three columns. Two centred columns are 170 wide and three rows 160
    // high, so the block starts at 10 + 50 = 60 and 5 + 10 = 15. A single fixed row does not wrap:
    // its last cell starts at 370, beyond the 300 px panel.
    const Case cases[] = {
        {"columns that fit",
         GridConstraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {{10, 5}, {100, 5}, {190, 5}, {10, 60}, {100, 60}}},
        {"two columns, centred",
         GridConstraint::FixedColumnCount,
         2,
         TextAnchor::MiddleCenter,
         {{60, 15}, {150, 15}, {60, 70}, {150, 70}, {60, 125}}},
        {"one row overflowing",
         GridConstraint::FixedRowCount,
         1,
         TextAnchor::UpperLeft,
         {{10, 5}, {100, 5}, {190, 5}, {280, 5}, {370, 5}}},
    };
    for (const auto& c : cases) {
        SceneManager::Reset();
        GameObject* panel = Panel();
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetPadding(PADDING);
        grid->SetCellSize({80, 50});
        grid->SetSpacing({10, 5});
        grid->SetConstraint(c.constraint, c.count);
        grid->SetChildAlignment(c.alignment);
        // Children of 1 x 1 show that the grid imposes its cell size on them instead of using
        // theirs.
        auto children = Children(panel, std::vector<Vector2>(5, Vector2{1, 1}));
        UiSystem::Layout();
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_TRUE(RectNear(RectOf(children[i]), {c.topLefts[i].x, c.topLefts[i].y, 80, 50}))
                << c.name << ", child " << i;
    }
}

TEST_F(LayoutGroupTest, PlacedChildKeepsItsPivotSoItsScaleAnimatesAboutIt) {
    GameObject* panel = Panel();
    panel->AddComponent<HorizontalLayoutGroup>();
    auto children = Children(panel, {{100, 100}});
    // The group still places the child by its unscaled 100 x 100 size. If it moved the pivot to
    // the top-left corner, the scaled rect would start at (0, 0) and not at (25, 25).
    children[0]->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    UiSystem::Layout();
    // A 100 x 100 cell at the top-left, halved about its centre (50, 50).
    EXPECT_TRUE(RectNear(RectOf(children[0]), {25, 25, 50, 50}));
}

} // namespace
} // namespace UiTest
