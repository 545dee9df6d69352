// The button widget's background fade: one fade at a time, each starting from the alpha the last
// one left, and a disabled widget's fade stopping where it is.
#include "Scripts/GameTypes.h"
#include "Scripts/Ui/Widget/ButtonWidget.h"

#include "engine/content/ContentLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/content/ContentFixtures.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace Engine;
using Ui::Widget::ButtonWidget;

// The background starts at alpha 0, so a select fade has the full range to cover. `BGImg` and
// `IconImg` refer to the child objects by name.
constexpr const char* WIDGET = R"({"name": "Widget",
    "components": [{"type": "ButtonWidget", "fields": {"BGImg": {"ref": "Bg"}, "IconImg": {"ref": "Icon"}}}],
    "children": [
        {"name": "Bg", "components": [{"type": "Image", "fields": {"Color": [1, 1, 1, 0]}}]},
        {"name": "Icon", "components": [{"type": "Image"}]}]})";

class ButtonWidgetTest : public EngineTest {
protected:
    void SetUp() override {
        Game::RegisterTypes();
        content.Write("templates/Widget", WIDGET);
        Content::ContentLoader::SetRoot(content.Dir());
        GameObject* source = Content::ContentLoader::LoadTemplate("templates/Widget");
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(Content::ContentLoader::LastErrors().empty());
        // The tests work on an instance of the template, and `widget` points at the component on
        // that instance.
        widget = SceneManager::Instantiate(*source)->GetComponent<ButtonWidget>();
        ASSERT_NE(widget->BGImg(), nullptr);
        Tween::Tweens::Init();
    }
    float Alpha() const { return widget->BGImg()->GetColor().a; }
    // Moves only the tweens, by exactly the given time, and runs no frame; this is what lets the
    // tests compute the expected alpha.
    static void Step(float seconds) { Tween::Tweens::Update(seconds, seconds); }

    ContentFixtures::TempContent content;
    ButtonWidget* widget = nullptr;
};

/// Two fades of 1 s, the second started half-way through the first.
struct RestartCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the suite.
    const char* Name;
    std::function<void(ButtonWidget&)> First;
    std::function<void(ButtonWidget&)> Second;
    /// Where the second fade goes.
    float SecondTarget;
    // Found by GoogleTest when it prints the parameter, so a failure shows the case's name instead
    // of raw bytes.
    friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.Name; }
};

class ButtonWidgetRestart : public ButtonWidgetTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(ButtonWidgetRestart, ASecondFadeReplacesTheFirstAndStartsFromThePresentAlpha) {
    const RestartCase& c = GetParam();
    c.First(*widget);
    Step(0.5f);
    const float halfWay = Alpha();
    // The two bounds make sure the first fade is really under way; at either end the restart would
    // have nothing to show.
    ASSERT_GT(halfWay, 0.0f);
    ASSERT_LT(halfWay, 1.0f);

    c.Second(*widget);
    // Counts the active tweens of the whole system, so a first fade left running beside the second
    // would give 2.
    EXPECT_EQ(Tween::Tweens::ActiveCount(), 1u) << "the first fade ended when the second began";
    EXPECT_FLOAT_EQ(Alpha(), halfWay) << "nothing jumps when the second fade starts";
    Step(0.5f);
    const float eased = Tween::Evaluate(Tween::Ease::OutQuad, 0.5f);
    // The second fade eases over the remaining distance. `OutQuad` at 0.5 is 0.75, so for select
    // then deselect the first fade reaches 0.75 and the second stands at 0.75 + (0 - 0.75) * 0.75
    // = 0.1875.
    EXPECT_NEAR(Alpha(), halfWay + (c.SecondTarget - halfWay) * eased, 1e-4f)
        << "half of the second fade, from where the first stopped";
    // Longer than the half second still left, so the fade has to end exactly on its target and not
    // overshoot.
    Step(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), c.SecondTarget);
    EXPECT_FALSE(widget->IsFading());
}

// The third case starts from a partial alpha: half-way to 0.6 is 0.45, and half of the select fade
// then gives 0.45 + 0.55 * 0.75 = 0.8625.
INSTANTIATE_TEST_SUITE_P(Widgets, ButtonWidgetRestart,
                         ::testing::Values(RestartCase{"SelectTwice", [](ButtonWidget& w) { w.SelectAlpha(1); },
                                                       [](ButtonWidget& w) { w.SelectAlpha(1); }, 1.0f},
                                           RestartCase{"SelectThenDeselect", [](ButtonWidget& w) { w.SelectAlpha(1); },
                                                       [](ButtonWidget& w) { w.DeselectAlpha(1, 0); }, 0.0f},
                                           RestartCase{"DeselectToAPartAlphaThenSelect",
                                                       [](ButtonWidget& w) { w.DeselectAlpha(1, 0.6f); },
                                                       [](ButtonWidget& w) { w.SelectAlpha(1); }, 1.0f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

/// Ways of taking a widget out of play mid-fade.
struct DisableCase {
    const char* Name;
    // Called with false to take the widget out of play and with true to bring it back.
    std::function<void(ButtonWidget&, bool)> SetOn;
    friend void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.Name; }
};

class ButtonWidgetDisable : public ButtonWidgetTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(ButtonWidgetDisable, DisablingStopsTheFadeWhereItIsAndEnablingDoesNotResumeIt) {
    widget->SelectAlpha(1);
    Step(0.5f);
    const float stopped = Alpha();
    GetParam().SetOn(*widget, false);
    EXPECT_FALSE(widget->IsFading());
    // A fade that was still running would move the alpha during this step, even though the widget
    // is disabled.
    Step(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), stopped);
    GetParam().SetOn(*widget, true);
    // As long as the whole fade, so one that resumed would have reached 1 by now.
    Step(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), stopped) << "the fade does not come back";
}

// Switching off the component and deactivating its object are separate routes, and both must stop
// the fade.
INSTANTIATE_TEST_SUITE_P(Widgets, ButtonWidgetDisable,
                         ::testing::Values(DisableCase{"Component", [](ButtonWidget& w, bool on) { w.SetEnabled(on); }},
                                           DisableCase{"Object", [](ButtonWidget& w,
                                                                    bool on) { w.GetGameObject().SetActive(on); }}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.Name); });

} // namespace
