/*
 * Drives simulated pointer input through the UI system and checks that it comes out of the drag
 * trigger component's begin, drag and end streams. The fixture lays out one image on an 800x600
 * canvas, and the tests subscribe, drag across it and destroy it. The same laid-out element serves
 * to check the pixel size reported at different canvas scales.
 */
#include "Scripts/Utils/ObservableDragTriggers.h"
#include "Scripts/Utils/RivuletUtils.h"
#include "Scripts/Utils/Util.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

class ObservableDragTriggersTest : public EngineTest {
protected:
    void SetUp() override {
        UI::RegisterTypes();
        UiSystem::SetScreenSize({800, 600});
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
        element = GameObject::Create("Handle");
        element->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rt = element->AddComponent<RectTransform>();
        // Anchor and pivot both sit in the top-left corner, so the element covers 100 to 300
        // pixels in x and y, counted from the top left. The pointer positions used below, from 150
        // to 230, fall inside it.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({100, -100});
        rt->SetSizeDelta({200, 200});
        image = element->AddComponent<Image>();
        UiSystem::Layout();
    }
    GameObject* canvas = nullptr;
    GameObject* element = nullptr;
    Image* image = nullptr;
};

TEST_F(ObservableDragTriggersTest, UiDragsReachTheStreamsAndDestroyCompletesThemInOrder) {
    auto& triggers = Utils::RivuletUtils::OnDragsEvents(image);
    EXPECT_EQ(&Utils::RivuletUtils::OnDragsEvents(image), &triggers) << "the component is added once";

    std::vector<std::string> events;
    auto begin = triggers.OnBeginDragAsObservable().Subscribe(
        [&](const PointerEventData&) { events.push_back("begin"); }, [&] { events.push_back("begin done"); });
    auto drag = triggers.OnDragAsObservable().Subscribe([&](const PointerEventData&) { events.push_back("drag"); },
                                                        [&] { events.push_back("drag done"); });
    auto end = triggers.OnEndDragAsObservable().Subscribe([&](const PointerEventData&) { events.push_back("end"); },
                                                          [&] { events.push_back("end done"); });

    UiSystem::PointerDown(0, {150, 150});
    UiSystem::PointerMove(0, {190, 150});
    UiSystem::PointerMove(0, {230, 150});
    UiSystem::PointerUp(0, {230, 150});
    // Stops the test before front and back are read, which would be undefined on an empty list.
    // How many drag events arrive is left open.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "begin");
    EXPECT_EQ(events.back(), "end");
    EXPECT_NE(std::find(events.begin(), events.end(), "drag"), events.end());

    events.clear();
    // The three subscriptions are still held here, so their completion callbacks run during the
    // destroy itself and can be checked right after it.
    SceneManager::DestroyImmediate(element);
    EXPECT_EQ(events, (std::vector<std::string>{"begin done", "drag done", "end done"}));
}

TEST_F(ObservableDragTriggersTest, AMissingElementIsANullReference) {
    EXPECT_THROW(Utils::RivuletUtils::OnDragsEvents(nullptr), NullReferenceException);
}

TEST_F(ObservableDragTriggersTest, ActualSizeIsTheLaidOutPixelRectangleOnAScaledCanvas) {
    auto* c = canvas->GetComponent<Canvas>();
    EXPECT_EQ(Utils::Util::ActualSize(*element->GetComponent<RectTransform>(), *c), Vector2(200, 200));
    c->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    c->SetConstantScaleFactor(2);
    // The new factor reaches the element's rect only through a layout pass. After it, 200 units at
    // factor 2 measure 400 pixels.
    UiSystem::Layout();
    EXPECT_EQ(Utils::Util::ActualSize(*element->GetComponent<RectTransform>(), *c), Vector2(400, 400));
}

} // namespace
