// UI model benchmark: the layout pass, the pointer hit test and the draw-list build for a screen of about
// 200 widgets, per call, and the first two as ratios against a plain baseline run in the same process.
//
// The screen: a canvas scaled from a 1920 x 1080 reference, eight panels in a grid, each a vertical
// layout group of twelve rows, every row a button (image) with a label on it, some labels wrapping;
// plus a scroll area. The baselines do the bare arithmetic of the same work on flat arrays: anchors to
// rects for the same number of rects, and a back-to-front point-in-rect scan over the very rects of the
// screen's raycast targets. The ratios say what the scene-graph walk, the component lookups, canvas
// groups, clipping, layout groups and label caching (layout), and the liveness, clip and enabled checks
// (hit test) cost on top of that arithmetic. Goals: a layout pass at most 40 times its baseline, a hit test
// at most 4 times its scan.
#include "bench/support/Ratio.h"
#include "engine/core/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                  Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return go;
}

/// Builds the screen; returns the number of objects below the canvas.
int BuildScreen(GameObject*& root) {
    root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetReferenceResolution({1920, 1080});
    int count = 0;
    for (int p = 0; p < 8; ++p) {
        const float x = 0.04f + 0.24f * static_cast<float>(p % 4);
        const float y = p < 4 ? 0.52f : 0.04f;
        GameObject* panel = Child(root, "Panel" + std::to_string(p), {x, y}, {x + 0.2f, y + 0.44f}, {0, 0}, {0, 0});
        panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.8f});
        if (p % 3 == 0) panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        auto* column = panel->AddComponent<VerticalLayoutGroup>();
        column->SetPadding({8, 8, 8, 8});
        column->SetSpacing(4);
        column->SetControlChildWidth(true);
        ++count;
        for (int r = 0; r < 12; ++r) {
            GameObject* row = Child(panel, "Row" + std::to_string(r), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 30});
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            GameObject* text = Child(row, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0});
            auto* label = text->AddComponent<Label>();
            label->SetFontSize(18);
            label->SetText(r % 4 == 0 ? "A longer caption that has to wrap inside its row"
                                      : "Item " + std::to_string(r));
            count += 2;
        }
    }
    GameObject* scroll = Child(root, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    scroll->AddComponent<Image>();
    GameObject* content = Child(scroll, "Content", {0, 1}, {0, 1}, {150, -300}, {300, 600});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetControlChildWidth(true);
    for (int i = 0; i < 5; ++i)
        Child(content, "Entry" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 100})
            ->AddComponent<Image>();
    scroll->AddComponent<ScrollRect>()->SetContent(content->GetComponent<RectTransform>());
    return count + 2 + 5;
}

struct FlatRect {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

/// The same number of rects placed from anchors with nothing else: the arithmetic floor of a layout pass.
void BaselineLayout(const std::vector<FlatRect>& in, std::vector<Rect>& out, Vector2 screen, float k) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        const FlatRect& r = in[i];
        const float left = r.anchorMin.x * screen.x, right = r.anchorMax.x * screen.x;
        const float bottom = screen.y - r.anchorMin.y * screen.y, top = screen.y - r.anchorMax.y * screen.y;
        const float w = right - left + r.size.x * k, h = bottom - top + r.size.y * k;
        const float px = left + (right - left) * r.pivot.x + r.position.x * k;
        const float py = bottom - (bottom - top) * r.pivot.y - r.position.y * k;
        out[i] = {px - w * r.pivot.x, py - h * (1 - r.pivot.y), w, h};
    }
}

/// The screen rects of the raycast targets below `t`, in draw order, as the layout pass left them.
void CollectTargetRects(const Transform& t, std::vector<Rect>& out) {
    const GameObject& go = t.GetGameObject();
    if (const auto* image = go.GetComponent<Image>(); image && image->RaycastTarget())
        out.push_back(go.GetComponent<RectTransform>()->ScreenRect());
    for (const Transform* child : t.Children()) CollectTargetRects(*child, out);
}

int BaselineHit(const std::vector<Rect>& rects, Vector2 p) {
    for (int i = static_cast<int>(rects.size()) - 1; i >= 0; --i)
        if (rects[static_cast<std::size_t>(i)].Contains(p)) return i;
    return -1;
}

/// Registers `name` as a benchmark whose iteration `i` calls `f(i)`.
template <class F>
void Register(const char* name, F f) {
    benchmark::RegisterBenchmark(name,
                                 [f](benchmark::State& state) mutable {
                                     int i = 0;
                                     for (auto _ : state) f(i++);
                                 })
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    RegisterTypes();
    UiSystem::SetScreenSize({2400, 1080});
    GameObject* root = nullptr;
    const int widgets = BuildScreen(root);
    UiSystem::Layout(); // first pass breaks every label once
    std::vector<Rect> targetRects;
    CollectTargetRects(root->GetTransform(), targetRects);
    std::printf("UI screen: %d widgets, %zu objects laid out\n", widgets, UiSystem::LaidOutCount());

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, 2400), uy(0, 1080);
    std::vector<Vector2> points(4096);
    for (auto& p : points) p = {ux(rng), uy(rng)};
    const auto point = [&points](int i) { return points[static_cast<std::size_t>(i) & 4095]; };

    std::vector<FlatRect> flat(static_cast<std::size_t>(widgets));
    for (auto& f : flat) f = {{ux(rng) / 2400, uy(rng) / 1080}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {100, 30}};
    for (auto& f : flat) f.anchorMax = f.anchorMin;
    std::vector<Rect> flatRects(flat.size());

    Register("BM_BaselineLayout", [&](int i) {
        BaselineLayout(flat, flatRects, {2400, 1080}, 1.0f + static_cast<float>(i & 1) * 1e-3f);
        benchmark::DoNotOptimize(flatRects[static_cast<std::size_t>(i) % flatRects.size()].x);
    });
    Register("BM_Layout", [](int) { UiSystem::Layout(); });
    Register("BM_BaselineHit", [&](int i) { benchmark::DoNotOptimize(BaselineHit(targetRects, point(i))); });
    Register("BM_HitTest", [&](int i) { benchmark::DoNotOptimize(UiSystem::Raycast(point(i))); });
    Register("BM_PointerDownUp", [&](int i) {
        UiSystem::PointerDown(0, point(i));
        UiSystem::PointerUp(0, point(i));
    });
    Register("BM_DrawListBuild", [](int) { benchmark::DoNotOptimize(UiSystem::BuildDrawList().order.size()); });

    const Bench::Results results = Bench::RunBenchmarks(argc, argv);
    std::printf("layout + 10 hit tests per frame: %.2f us\n",
                (results.Seconds("BM_Layout") + 10 * results.Seconds("BM_HitTest")) * 1e6);
    SceneManager::Reset();
    Bench::PrintRatio("layout_over_baseline", results.Ratio("BM_Layout", "BM_BaselineLayout"), 40);
    Bench::PrintRatio("hit_test_over_scan", results.Ratio("BM_HitTest", "BM_BaselineHit"), 4);
    return 0;
}
