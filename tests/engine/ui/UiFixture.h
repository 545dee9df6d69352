#pragma once
// A fresh UI world per test: empty scene, UI system and named controls, a manual clock, and helpers to
// build canvases and widgets in code.
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <ostream>
#include <sstream>

namespace Engine::UI {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
} // namespace Engine::UI

namespace UiTest {

using namespace Engine;
using namespace Engine::UI;

class UiFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterTypes();
        clock = std::make_shared<ManualClock>();
        Time::Reset(clock);
        UiSystem::SetScreenSize({1920, 1080});
    }

    /// A canvas that maps one unit to one pixel whatever the screen size.
    GameObject* PixelCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        canvas->SetSortingOrder(sortingOrder);
        return go;
    }

    /// A child with a RectTransform placed by anchors, pivot, position and size.
    static GameObject* Widget(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetParent(&parent->GetTransform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return go;
    }

    /// A widget with a plain-colour image whose top-left corner is at (x, y) in screen pixels on a pixel
    /// canvas (y down), `w` by `h` pixels.
    static GameObject* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
        GameObject* go = Widget(parent, name, {0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
        go->AddComponent<Image>();
        return go;
    }

    static Rect RectOf(GameObject* go) { return go->GetComponent<RectTransform>()->ScreenRect(); }

    /// Whether two rects agree to within `eps` pixels on every side.
    static ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
        if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps &&
            std::abs(actual.width - expected.width) <= eps && std::abs(actual.height - expected.height) <= eps)
            return ::testing::AssertionSuccess();
        std::ostringstream os;
        PrintTo(actual, &os);
        os << " expected ";
        PrintTo(expected, &os);
        return ::testing::AssertionFailure() << os.str();
    }

    std::shared_ptr<ManualClock> clock;
};

} // namespace UiTest
