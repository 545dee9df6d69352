// The tool line: a 20-point quadratic Bezier whose last point falls at t = 0.95, redrawn every frame
// from the last three points given, shown by DrawLine and hidden by DisableLine.
#include "Scripts/Core/Services/LineDrawService.h"
#include "support/EngineTest.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Core::Services::LineDrawService;
using Engine::Vector3;

struct ScriptedLineData final : Core::Services::IDrawLineData {
    // Stays null until SetUp fills it in, which is after the service has already been constructed
    // with this data.
    Engine::GameObject* Template = nullptr;
    Engine::GameObject* LineTemplate() const override { return Template; }
};

class LineDrawServiceTest : public EngineTest {
protected:
    // The order matters: the type must be registered and the template complete with its
    // LineRenderer before Start runs, because the service has its line only once Start has copied
    // the template.
    void SetUp() override {
        Engine::Render::RegisterTypes(); // the service copies the template, and copies only registered types
        data->Template = Engine::SceneManager::CreateTemplateObject("ToolLine");
        data->Template->AddComponent<Engine::Render::LineRenderer>();
        service.Start();
        ASSERT_NE(service.Line(), nullptr);
    }
    bool Shown() const { return service.Line()->GetGameObject().ActiveSelf(); }

    // Declared before the service because members are initialised in declaration order and the
    // service's initialiser reads this pointer.
    std::shared_ptr<ScriptedLineData> data = std::make_shared<ScriptedLineData>();
    LineDrawService service{data};
};

// One curve given by its start, control and end points. Points may list just a few indices, and
// only those are compared.
struct CurveCase {
    const char* Name;
    Vector3 Start, Mid, End;
    /// Expected points by index.
    std::vector<std::pair<int, Vector3>> Points;
};

class LineCurveTest : public LineDrawServiceTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(LineCurveTest, ThePointsLieOnTheCurveAtTwentiethsStoppingShortOfTheEnd) {
    const CurveCase& c = GetParam();
    // DrawLine supplies the three points and Tick writes the curve into the renderer, so positions
    // are read only after both calls.
    service.DrawLine(c.Start, c.Mid, c.End);
    service.Tick();
    ASSERT_EQ(service.Line()->PositionCount(), LineDrawService::LINE_SMOOTHNESS);
    // Index i stands for t = i / 20, so index 10 is the middle of the curve and index 19 is t =
    // 0.95.
    for (const auto& [index, expected] : c.Points) {
        const Vector3 p = service.Line()->GetPosition(index);
        EXPECT_NEAR(glm::distance(p, expected), 0, 1e-4f) << "point " << index;
    }
}

// With the control point halfway between the ends the quadratic reduces to x = 10t. Point i
// therefore lies at 0.5 * i, and the last one at 9.5 instead of 10.
std::vector<std::pair<int, Vector3>> StraightPoints() {
    std::vector<std::pair<int, Vector3>> points;
    for (int i = 0; i < 20; ++i) points.emplace_back(i, Vector3(0.5f * static_cast<float>(i), 0, 0));
    return points;
}

INSTANTIATE_TEST_SUITE_P(Curves, LineCurveTest,
                         ::testing::Values(CurveCase{"Straight", {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, StraightPoints()},
                                           CurveCase{"Bent",
                                                     {0, 0, 0},
                                                     {5, 10, 0},
                                                     {10, 0, 0},
                                                     {{0, {0, 0, 0}}, {10, {5, 5, 0}}, {19, {9.5f, 0.95f, 0}}}}),
                         [](const ::testing::TestParamInfo<CurveCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

TEST_F(LineDrawServiceTest, DrawShowsDisableHidesAndTheLastPointsAreRedrawnWhileHidden) {
    EXPECT_FALSE(Shown()) << "the line starts hidden";
    service.DrawLine({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_TRUE(Shown());
    // Runs along another axis than the first call, so the redraw shows which set was kept: its
    // point 10 is (0, 5, 0), where the first set would give (1, 0, 0).
    service.DrawLine({0, 0, 0}, {0, 5, 0}, {0, 10, 0});
    service.DisableLine();
    EXPECT_FALSE(Shown());
    service.Tick();
    EXPECT_NEAR(glm::distance(service.Line()->GetPosition(10), Vector3(0, 5, 0)), 0, 1e-4f)
        << "the last caller's points, hidden or not";
}

// A fixture of its own, because the SetUp above supplies a template and insists that a line
// exists.
class LineDrawServiceNoTemplateTest : public EngineTest {};

TEST_F(LineDrawServiceNoTemplateTest, AMissingTemplateIsLoggedAndDrawingDoesNothing) {
    struct Empty final : Core::Services::IDrawLineData {
        Engine::GameObject* LineTemplate() const override { return nullptr; }
    };
    LineDrawService service{std::make_shared<Empty>()};
    service.Start();
    // Line() is null during both calls, so they have to return without touching a renderer for the
    // test to reach its checks.
    service.DrawLine({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    service.Tick();
    EXPECT_EQ(service.Line(), nullptr);
    EXPECT_TRUE(testLog.Contains("line template", Engine::LogLevel::Error));
}

} // namespace
