// The screen markers' view in the running game: the HUD window's first controller shows it over the
// HUD's other views, and it is the holder the container hands the marker service, so the markers'
// pools live under it.
#include "game/PlayerGameFixture.h"

#include "Scripts/Ui/Sandbox/InventoryPreview/InventoryPreviewView.h"
#include "Scripts/Ui/Sandbox/PlayerInput/PlayerInputView.h"
#include "Scripts/Ui/WorldSpaceUIService.h"
#include "Scripts/Ui/WorldSpaceUISO.h"
#include "Scripts/Ui/WorldSpaceUiController.h"
#include "Scripts/Ui/WorldSpaceUiView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

class WorldSpaceUiViewTest : public PlayerGameFixture {};

TEST_F(WorldSpaceUiViewTest, TheMarkersViewIsTheServicesHolderDrawnOverTheHud) {
    auto sandbox = Sandbox();
    auto view = sandbox->Resolve<Ui::WorldSpaceUiView>();
    auto holders = sandbox->ResolveAll<Ui::IWorldSpaceUiHolder>();
    ASSERT_EQ(holders.size(), 1u) << "the marker service is given exactly one holder";
    EXPECT_EQ(holders.front().get(), static_cast<Ui::IWorldSpaceUiHolder*>(view.get()));
    EXPECT_EQ(view->MarkersParent(), view->GetGameObject().GetComponent<Engine::UI::RectTransform>());
    EXPECT_FALSE(testLog.Contains("no view holds the screen markers")) << "the shipped service found the view";

    EXPECT_TRUE(sandbox->Resolve<Ui::WorldSpaceUiController>()->IsActive());
    EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy()) << "shown with the HUD";
    const int markers = view->GetTransform().GetSiblingIndex();
    EXPECT_GT(
        markers,
        sandbox->Resolve<Ui::Sandbox::InventoryPreview::InventoryPreviewView>()->GetTransform().GetSiblingIndex());
    EXPECT_GT(markers, sandbox->Resolve<Ui::Sandbox::PlayerInput::PlayerInputView>()->GetTransform().GetSiblingIndex())
        << "the first controller's view is drawn last, over the others";

    // A service made from the same wiring puts its markers under the view.
    Engine::GameObject* marker = Engine::GameObject::Create("TestMarker");
    marker->AddComponent<Engine::UI::RectTransform>()->SetSizeDelta({40, 40});
    marker->AddComponent<Engine::UI::Image>();
    auto* markerTemplate = marker->AddComponent<Ui::WorldSpaceUI>();
    auto data = std::make_shared<Ui::WorldSpaceUISO>();
    data->SetUI({{"test", markerTemplate}});
    Ui::WorldSpaceUIService service(data, holders, cameraService);
    service.Start();
    auto* rented = service.GetUI<Ui::WorldSpaceUI>("test");
    ASSERT_NE(rented, nullptr);
    EXPECT_EQ(rented->GetTransform().Parent(), &view->GetTransform());
}

} // namespace
