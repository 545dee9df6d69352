/*
 * Checks a set of small helpers: random choice and shuffling, searching, time and angle
 * arithmetic, curve points, short number texts, layers, debug drawing and coloured console text.
 * The random tests install a scripted source that supplies chosen draws and records the ranges
 * asked for, so both the result and the way it was drawn can be compared. The drawing tests let
 * the helpers record lines and then read those lines back. Most of the number helpers run through
 * tables that include the values at their limits.
 */
#include "Scripts/Utils/ConsoleUtils.h"
#include "Scripts/Utils/Util.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Vector3;
using Utils::Util;

/// Hands out scripted integers (or the range's minimum when the script is used up) and records every
/// integer range asked for.
class ScriptedRandom : public Engine::IRandomSource {
public:
    // Used up from the front, one entry per integer draw. Entries are not checked against the
    // requested range, so a test must script values that fit it.
    std::deque<int> Script;
    // Filled even when the script is empty, so an empty list proves that no integer was drawn.
    std::vector<std::pair<int, int>> Calls;

    int Range(int min, int maxExclusive) override {
        Calls.emplace_back(min, maxExclusive);
        if (Script.empty()) return min;
        int v = Script.front();
        Script.pop_front();
        return v;
    }
    // Neither scripted nor recorded: a float draw gives the lower bound.
    float Range(float min, float) override { return min; }
};

class UtilRandomTest : public EngineTest {
protected:
    // The fixture keeps its own pointer to the installed source, so a test can still fill the
    // script and read the calls afterwards.
    void SetUp() override { Engine::Random::SetSource(random); }
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

TEST_F(UtilRandomTest, GetRandomDrawsAnIndexBelowTheCountAndReturnsThatElement) {
    const std::vector<std::string> names{"a", "b", "c"};
    random->Script = {2};
    EXPECT_EQ(Util::GetRandom(names), "c");
    // The upper bound is exclusive, so three elements are asked for as 0 to 3, giving indexes 0 to
    // 2.
    EXPECT_EQ(random->Calls, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(UtilRandomTest, GetRandomOverSequenceWithoutRandomAccessUsesItsOrder) {
    const std::list<int> values{10, 20, 30, 40};
    random->Script = {1};
    // A list has no index operator; the drawn index 1 means the second element in iteration order.
    EXPECT_EQ(Util::GetRandom(values), 20);
    EXPECT_EQ(random->Calls, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(UtilRandomTest, GetRandomOfEmptyCollectionIsAnArgumentError) {
    // Caught by hand because the message is compared as well. FAIL covers the case where nothing
    // is thrown.
    try {
        Util::GetRandom(std::vector<int>{});
        FAIL() << "expected an argument error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_EQ(e.Message, "Collection int[] Empty");
    }
    EXPECT_THROW(Util::GetRandom(std::list<int>{}), Engine::ArgumentException);
    // The empty check comes before the draw, so the random source is left untouched.
    EXPECT_TRUE(random->Calls.empty());
}

TEST_F(UtilRandomTest, ShuffleSwapsEachIndexWithADrawFromItselfToTheEnd) {
    std::vector<char> items{'a', 'b', 'c', 'd'};
    // Three draws are enough for four elements, since the last index could only be swapped with
    // itself.
    random->Script = {3, 1, 3};
    auto& result = Util::Shuffle(items);
    // The items are shuffled in place and the same container is returned, not a copy.
    EXPECT_EQ(&result, &items);
    // index 0 <-> 3: d b c a; index 1 <-> 1: unchanged; index 2 <-> 3: d b a c
    EXPECT_EQ(items, (std::vector<char>{'d', 'b', 'a', 'c'}));
    EXPECT_EQ(random->Calls, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}}));
}

TEST_F(UtilRandomTest, ShuffleOfOneOrNoElementDrawsNothing) {
    std::vector<int> one{7};
    std::vector<int> none;
    Util::Shuffle(one);
    Util::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(random->Calls.empty());
}

using UtilTest = EngineTest;

TEST_F(UtilTest, IndexOfGivesFirstMatchOrMinusOne) {
    auto isEven = [](int v) { return v % 2 == 0; };
    const struct {
        std::vector<int> Source;
        // In the last case both 6 and 8 are even, and the expected 2 is the index of the first.
        int Expected;
    } cases[] = {{{}, -1}, {{1, 3, 5}, -1}, {{4, 1}, 0}, {{1, 3, 6, 8}, 2}};
    for (const auto& c : cases) EXPECT_EQ(Util::IndexOf(c.Source, isEven), c.Expected);
    EXPECT_EQ(Util::IndexOf(std::list<int>{1, 2}, isEven), 1);
}

TEST_F(UtilTest, ToSecGivesThatManySeconds) {
    // 2.5 and 0.25 have exact binary forms, so no rounding error enters the comparison.
    EXPECT_DOUBLE_EQ(Util::ToSec(2.5f).count(), 2.5);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(Util::ToSec(0.25f)).count(), 250);
}

TEST_F(UtilTest, BezierPointReducesInPlaceWithClampedStep) {
    const struct {
        std::vector<Vector3> Points;
        int Len;
        float Step;
        Vector3 Expected;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, 0.5f, {1, 0, 0}},
        // A quadratic curve: (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2 at t = 0.25.
        {{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}}, 3, 0.25f, {0.25f, 1.75f, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, 2.0f, {2, 0, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, -1.0f, {0, 0, 0}},
        // Only the first `len` points take part.
        {{{0, 0, 0}, {2, 0, 0}, {100, 0, 0}}, 2, 0.5f, {1, 0, 0}},
        {{{5, 5, 5}}, 1, 0.5f, {5, 5, 5}},
    };
    // Copied for each pass, because the helper overwrites the points it is given and the table is
    // const.
    for (auto c : cases) {
        // The curve point ends up in element 0 of the caller's own vector. For the case at 0.25,
        // the points (0,0), (0,4), (4,4) reduce to (0,1), (1,4) and then to (0.25, 1.75). Steps of
        // 2 and -1 give the end points, as if they were 1 and 0.
        auto& result = Util::GetBezierCurvePoint(c.Points, c.Len, c.Step);
        EXPECT_EQ(&result, &c.Points);
        EXPECT_NEAR(result[0].x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(result[0].y, c.Expected.y, 1e-5f);
        EXPECT_NEAR(result[0].z, c.Expected.z, 1e-5f);
    }
    std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    // A length of 3 with only two points is refused.
    EXPECT_THROW(Util::GetBezierCurvePoint(two, 3, 0.5f), Engine::ArgumentOutOfRangeException);
}

TEST_F(UtilTest, ClampAngleWrapsOnceThenClamps) {
    const struct {
        // At most one turn is added or removed before clamping: -400 becomes -40, but 800 becomes
        // 440 and stays above 360. Exactly 360 is not wrapped.
        float Angle, Min, Max, Expected;
    } cases[] = {
        {-400, -90, 90, -40}, {800, 0, 1000, 440}, {-800, -1000, 1000, -440}, {370, -1000, 1000, 10},
        {360, 0, 1000, 360},  {45, 0, 30, 30},     {-45, -30, 30, -30},       {10, -30, 30, 10},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Util::ClampAngle(c.Angle, c.Min, c.Max), c.Expected) << c.Angle;
}

TEST_F(UtilTest, ToShortStringAtEveryThreshold) {
    // Up to 1,000 the number is written in full. Above that it is rounded up to one decimal: 1,001
    // gives 1.1K and 12,345 gives 12.4K. Above 100,000 it is rounded up to whole thousands, so
    // 100,001 gives 101K. Millions follow the same pattern above 1,000,000 and 10,000,000. Each
    // limit itself still belongs to the lower form, which is why 1,000,000 reads 1000K.
    const struct {
        int Num;
        const char* Expected;
    } cases[] = {
        {0, "0"},          {-5, "-5"},          {1'000, "1000"},     {1'001, "1.1K"},      {1'950, "2K"},
        {99'999, "100K"},  {100'000, "100K"},   {100'001, "101K"},   {1'000'000, "1000K"}, {1'000'001, "1.1M"},
        {1'900'001, "2M"}, {10'000'000, "10M"}, {10'000'001, "11M"}, {12'345, "12.4K"},    {2'147'483'647, "2148M"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::ToShortString(c.Num), c.Expected) << c.Num;
}

class UtilSceneTest : public EngineTest {
protected:
};

TEST_F(UtilSceneTest, SetLayerRecursivelyReachesEveryDescendantAndNothingElse) {
    auto* root = Engine::GameObject::Create("root");
    auto* child = Engine::GameObject::Create("child");
    auto* grandChild = Engine::GameObject::Create("grandChild");
    auto* sibling = Engine::GameObject::Create("sibling");
    child->GetTransform().SetParent(root->transform());
    grandChild->GetTransform().SetParent(child->transform());
    grandChild->SetActive(false);

    // Starts at the middle of the tree, so the parent shows that the change goes downwards only.
    Util::SetLayerRecursively(child, 9);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(child->Layer(), 9);
    EXPECT_EQ(grandChild->Layer(), 9) << "inactive descendants are set too";
    EXPECT_EQ(sibling->Layer(), 0);
    // A null object is accepted and nothing happens.
    EXPECT_NO_THROW(Util::SetLayerRecursively(nullptr, 3));
}

class DebugDrawTest : public EngineTest {
protected:
    // Compares with a tolerance, because points on a turned circle carry rounding errors.
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(DebugDrawTest, DrawCircleDrawsOneLinePerSegmentAroundTheTurnedCircle) {
    const Engine::Color red{1, 0, 0, 1};
    const Vector3 center{1, 2, 3};
    Util::DrawCircle(center, Engine::Math::Identity(), 2.0f, 4, red, 1.5f);
    auto lines = Engine::Render::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Four segments at radius 2 give quarter steps from +X towards +Y. The fifth point repeats the
    // first, so the last line has to close the circle.
    const std::array<Vector3, 5> points{center + Vector3(2, 0, 0), center + Vector3(0, 2, 0),
                                        center + Vector3(-2, 0, 0), center + Vector3(0, -2, 0),
                                        center + Vector3(2, 0, 0)};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ExpectNear(lines[k].From, points[k]);
        ExpectNear(lines[k].To, points[k + 1]);
        EXPECT_EQ(lines[k].LineColor, red);
    }

    // A quarter turn about +Y takes the local X-Y plane to the Z-Y plane.
    Engine::Render::DebugDraw::Clear();
    Util::DrawCircle(Vector3(0), Engine::Math::Euler(0, 90, 0), 1.0f, 3, red, 0);
    lines = Engine::Render::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 3u);
    // In the Z-Y plane every point has x equal to 0.
    for (const auto& l : lines) EXPECT_NEAR(l.From.x, 0.0f, 1e-4f);
    ExpectNear(lines[2].To, lines[0].From);
}

TEST_F(DebugDrawTest, DrawCircleWithoutRadiusOrSegmentsDrawsNothing) {
    Util::DrawCircle(Vector3(0), Engine::Math::Identity(), 0.0f, 8, {}, 1);
    Util::DrawCircle(Vector3(0), Engine::Math::Identity(), -1.0f, 8, {}, 1);
    // Here the radius is valid and the segment count is 0, then negative; the two calls above do
    // the reverse.
    Util::DrawCircle(Vector3(0), Engine::Math::Identity(), 1.0f, 0, {}, 1);
    Util::DrawCircle(Vector3(0), Engine::Math::Identity(), 1.0f, -3, {}, 1);
    EXPECT_EQ(Engine::Render::DebugDraw::Count(), 0u);
}

TEST_F(DebugDrawTest, DrawBoundsDrawsTheTwelveEdgesOfTheBox) {
    Util::DrawBounds(Vector3(1, 1, 1), Vector3(2, 4, 6));
    const auto lines = Engine::Render::DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 12u);
    Vector3 total(0);
    for (const auto& l : lines) {
        // The absolute value makes the check independent of the direction in which an edge is
        // drawn.
        const Vector3 d = glm::abs(l.To - l.From);
        // Every edge runs along one axis, with the box's full size on it.
        const int axes = (d.x > 0) + (d.y > 0) + (d.z > 0);
        EXPECT_EQ(axes, 1);
        total += d;
    }
    // Each axis has four edges, so the size (2, 4, 6) adds up to (8, 16, 24). This also shows that
    // the second argument is the full size and not a corner or half size.
    ExpectNear(total, Vector3(8, 16, 24));
}

TEST_F(DebugDrawTest, LinesLastTheirDurationAndALineWithoutDurationIsDrawnOnce) {
    Engine::Time::Reset(std::make_shared<Engine::ManualClock>());
    Engine::Render::DebugDraw::Line(Vector3(0), Vector3(1), {}, 0);
    // Ends at a different point from the line above, so the check below can tell which of the two
    // is left.
    Engine::Render::DebugDraw::Line(Vector3(0), Vector3(2), {}, 0.25f);
    EXPECT_EQ(Engine::Render::DebugDraw::Count(), 2u) << "both are drawn in the frame they were recorded";
    // Expired lines are removed by this call; until then both are still counted.
    Engine::Render::DebugDraw::RemoveExpired();
    ASSERT_EQ(Engine::Render::DebugDraw::Count(), 1u);
    EXPECT_EQ(Engine::Render::DebugDraw::Lines()[0].To, Vector3(2));
    Engine::Time::BeginFrame(0.1f);
    Engine::Time::BeginFrame(0.1f);
    // Two frames of 0.1 make 0.2 seconds, less than the line's 0.25, so it stays. The third frame
    // brings 0.3 and it goes.
    Engine::Render::DebugDraw::RemoveExpired();
    EXPECT_EQ(Engine::Render::DebugDraw::Count(), 1u);
    Engine::Time::BeginFrame(0.1f);
    Engine::Render::DebugDraw::RemoveExpired();
    EXPECT_EQ(Engine::Render::DebugDraw::Count(), 0u);
}

using ConsoleUtilsTest = EngineTest;

TEST_F(ConsoleUtilsTest, BothFormsWrapTheTextInAColourTag) {
    EXPECT_EQ(Utils::ConsoleUtils::SetColor("hit", "red"), "<color='red'>hit</color>");
    EXPECT_EQ(Utils::ConsoleUtils::SetTextColor("Boss", "#FF0000"), "<color='#FF0000'>Boss</color>");
    // Empty text still gets its pair of tags.
    EXPECT_EQ(Utils::ConsoleUtils::SetColor("", "blue"), "<color='blue'></color>");
}

} // namespace
