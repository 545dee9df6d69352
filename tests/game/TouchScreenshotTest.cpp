// The sandbox drawn in a real window under Xvfb at two phone sizes held upright and sideways: the
// touch controls laid out by the UI model do not overlap and are drawn where the model puts them
// (the picture changes inside their rectangles, and little elsewhere, when the controls are hidden),
// and the third- and first-person views are real pictures. The ctest "touch_screenshots" runs these
// with SCREENSHOT_TESTS set; without it (no display) they are skipped. KEEP_SCREENSHOTS keeps the
// pictures in the temporary folder for a look.
#include "game/PlayerGameFixture.h"

#include "Scripts/Core/CameraSystem/CameraService.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuController.h"
#include "Scripts/Ui/Sandbox/CharacterMenu/CharacterMenuView.h"
#include "Scripts/Ui/Sandbox/EnemyUi/EnemyUiView.h"
#include "Scripts/Ui/Sandbox/SelectMenu/SelectMenuButtonsController.h"
#include "Scripts/Ui/Sandbox/SpawnMenu/SpawnMenuController.h"
#include "Scripts/Ui/Sandbox/Windows/CharacterMenuWindow.h"
#include "Scripts/Ui/Sandbox/Windows/SpawnMenuWindow.h"

#include "engine/core/Time.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/touch/Joystick.h"
#include "engine/ui/touch/TouchButton.h"
#include "engine/ui/touch/TouchControlsPanel.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace Engine;

namespace {

struct ScreenSize {
    int Width, Height;
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
}

/// Mean over the rectangle of the summed absolute channel differences of two pictures.
double MeanDifference(const Render::Image& a, const Render::Image& b, const UI::Rect& r) {
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(a.Height, int(r.YMax())); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(a.Width, int(r.XMax())); ++x, ++n)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return n ? sum / double(n) : 0;
}

/// Standard deviation of the brightness of a picture inside a rectangle.
double BrightnessSpread(const Render::Image& image, const UI::Rect& r) {
    double sum = 0, sumSq = 0, n = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(image.Height, int(r.YMax())); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(image.Width, int(r.XMax())); ++x, ++n) {
            const std::uint8_t* p = image.At(x, y);
            const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += l;
            sumSq += l * l;
        }
    return n ? std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n))) : 0;
}
/// Standard deviation of the brightness of a whole picture.
double BrightnessSpread(const Render::Image& image) {
    return BrightnessSpread(image, UI::Rect{0, 0, float(image.Width), float(image.Height)});
}

bool Overlap(const UI::Rect& a, const UI::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

/// The middle half of a rectangle: inside a round control whatever its corners show.
UI::Rect Middle(const UI::Rect& r) {
    return {r.x + r.width * 0.25f, r.y + r.height * 0.25f, r.width * 0.5f, r.height * 0.5f};
}

class TouchScreenshotTest : public PlayerGameFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        if (!std::getenv("SCREENSHOT_TESTS"))
            GTEST_SKIP() << "SCREENSHOT_TESTS is not set; the touch_screenshots ctest sets it under Xvfb";
        PlayerGameFixture::SetUp();
    }
    void Configure(ApplicationOptions& options) override {
        options.Headless = false;
        options.Width = GetParam().Width;
        options.Height = GetParam().Height;
    }
    /// The picture of the next frame.
    Render::Image Shot(const std::string& name) {
        const std::string file =
            (std::filesystem::temp_directory_path() /
             ("touch-" + std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height) + "-" + name + "-" +
              std::to_string(getpid()) + ".png"))
                .string();
        Render::Renderer::RequestScreenshot(file);
        RunFrames(1);
        std::string error;
        auto image = Render::Png::Read(file, &error);
        if (!std::getenv("KEEP_SCREENSHOTS")) std::filesystem::remove(file);
        EXPECT_TRUE(image) << error;
        return image ? *image : Render::Image{};
    }
};

TEST_P(TouchScreenshotTest, ControlsDoNotOverlapAndAreDrawnWhereTheModelPutsThem) {
    ASSERT_NE(Render::Window::Main(), nullptr);
    EXPECT_GE(Render::Window::Main()->Samples(), 2) << "the window is multisampled";
    RunFrames(20);
    auto* panel = SceneManager::FindObjectsOfType<UI::Touch::TouchControlsPanel>().front();
    // The boss HUD belongs at the top; it is no touch control, so it stays out of both pictures.
    for (auto* bossHud : SceneManager::FindObjectsOfType<Ui::Sandbox::EnemyUi::EnemyUiView>())
        bossHud->GetGameObject().SetActive(false);
    const Render::Image withControls = Shot("controls");
    ASSERT_EQ(withControls.Width, GetParam().Width);
    ASSERT_EQ(withControls.Height, GetParam().Height);

    std::vector<std::pair<std::string, UI::Rect>> rects{
        {"Joystick", panel->GetJoystick()->GetComponent<UI::RectTransform>()->ScreenRect()}};
    std::vector<bool> shown{true};
    for (UI::Touch::TouchButton* button : panel->Buttons()) {
        rects.emplace_back(button->ButtonName(), button->GetComponent<UI::RectTransform>()->ScreenRect());
        shown.push_back(button->IsShown());
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const UI::Rect& r = rects[i].second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= GetParam().Width && r.YMax() <= GetParam().Height)
            << rects[i].first << " lies on the screen";
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(r, rects[j].second)) << rects[i].first << " overlaps " << rects[j].first;
    }

    // The same frame's world without the controls: the picture changes inside the shown controls.
    panel->GetGameObject().SetActive(false);
    Time::SetTimeScale(0);
    const Render::Image withoutControls = Shot("bare");
    Time::SetTimeScale(1);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!shown[i]) continue; // the interaction button waits for a use object
        EXPECT_GT(MeanDifference(withControls, withoutControls, Middle(rects[i].second)), 12.0)
            << rects[i].first << " is not drawn in its rectangle";
    }
    const UI::Rect top{0, 0, float(GetParam().Width), float(GetParam().Height) * 0.3f};
    EXPECT_LT(MeanDifference(withControls, withoutControls, top), 6.0) << "nothing of the controls is drawn up there";
}

/// A blank or cleared frame spreads its brightness by well under 1; a level with sky, ground and props
/// by 10 or more (a first-person view of sky and ground alone comes near 10).
constexpr double NOT_BLANK_SPREAD = 6.0;

TEST_P(TouchScreenshotTest, ThirdAndFirstPersonViewsAreRealPictures) {
    RunFrames(20);
    const Render::Image third = Shot("third");
    EXPECT_GT(BrightnessSpread(third), NOT_BLANK_SPREAD) << "the third-person picture is nearly uniform";
    dynamic_cast<Core::CameraSystem::CameraService&>(*cameraService).SetFirstPerson();
    RunFrames(10);
    const Render::Image first = Shot("first");
    EXPECT_GT(BrightnessSpread(first), NOT_BLANK_SPREAD) << "the first-person picture is nearly uniform";
    const UI::Rect whole{0, 0, float(GetParam().Width), float(GetParam().Height)};
    EXPECT_GT(MeanDifference(third, first, whole), 8.0) << "switching the view changes the picture";
}

TEST_P(TouchScreenshotTest, TheSpawnMenuOpensFromItsTabOverTheHudAndIsDrawnWhereTheModelPutsIt) {
    RunFrames(20);
    auto sandbox = Sandbox();
    auto tabs = sandbox->Resolve<Ui::Sandbox::SelectMenu::SelectMenuButtonsController>();
    Ui::Sandbox::SelectMenu::WindowButtonElement* spawnTab = nullptr;
    for (auto* tab : tabs->View()->WindowButtonElements())
        if (tab->MenuName() == Ui::Sandbox::Windows::SpawnMenuWindow::NAME) spawnTab = tab;
    ASSERT_NE(spawnTab, nullptr);
    UI::UiSystem::Layout();
    const UI::Rect tabRect = spawnTab->GetComponent<UI::RectTransform>()->ScreenRect();
    EXPECT_TRUE(tabRect.x >= 0 && tabRect.y >= 0 && tabRect.XMax() <= GetParam().Width &&
                tabRect.YMax() <= GetParam().Height)
        << "the spawn tab lies on the screen";
    Time::SetTimeScale(0); // the world holds still between the two pictures
    const Render::Image hud = Shot("hud");

    UI::UiSystem::PointerDown(0, tabRect.Center());
    UI::UiSystem::PointerUp(0, tabRect.Center());
    auto menu = sandbox->Resolve<Ui::Sandbox::SpawnMenu::SpawnMenuController>();
    ASSERT_TRUE(menu->View()->IsShow()) << "the tab opened the menu";
    RunFrames(30); // the scale-in ends
    const Render::Image open = Shot("spawn-menu");
    Time::SetTimeScale(1);
    UI::UiSystem::Layout();
    const UI::Rect menuRect = menu->View()->GetComponent<UI::RectTransform>()->ScreenRect();
    EXPECT_TRUE(menuRect.x >= -1 && menuRect.y >= -1 && menuRect.XMax() <= GetParam().Width + 1 &&
                menuRect.YMax() <= GetParam().Height + 1)
        << "the menu lies on the screen";
    EXPECT_GT(menuRect.width * menuRect.height, 0.1f * float(GetParam().Width) * float(GetParam().Height))
        << "the menu takes a good part of the screen";
    EXPECT_GT(MeanDifference(hud, open, Middle(menuRect)), 12.0) << "the menu is drawn in its rectangle";
}

/// An element square holding a silhouette icon spreads its brightness by far more than this; an empty
/// square (a plain colour) by almost nothing.
constexpr double ICON_SPREAD = 20.0;

TEST_P(TouchScreenshotTest, ThePropsPageOfTheSpawnMenuShowsEachPropsIcon) {
    RunFrames(20);
    auto sandbox = Sandbox();
    auto tabs = sandbox->Resolve<Ui::Sandbox::SelectMenu::SelectMenuButtonsController>();
    Ui::Sandbox::SelectMenu::WindowButtonElement* spawnTab = nullptr;
    for (auto* tab : tabs->View()->WindowButtonElements())
        if (tab->MenuName() == Ui::Sandbox::Windows::SpawnMenuWindow::NAME) spawnTab = tab;
    ASSERT_NE(spawnTab, nullptr);
    auto tap = [](const GameObject& object) {
        UI::UiSystem::Layout();
        const Vector2 at = object.GetComponent<UI::RectTransform>()->ScreenRect().Center();
        UI::UiSystem::PointerDown(0, at);
        UI::UiSystem::PointerUp(0, at);
    };
    tap(spawnTab->GetGameObject());
    auto menu = sandbox->Resolve<Ui::Sandbox::SpawnMenu::SpawnMenuController>();
    ASSERT_TRUE(menu->View()->IsShow()) << "the tab opened the menu";
    RunFrames(30);
    const auto& pages = menu->PanelPresenters();
    std::size_t props = pages.size();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->ItemsPanel().PanelId == "props") props = i;
    ASSERT_LT(props, pages.size()) << "the menu has a props page";
    tap(menu->View()->SelectPanelButtonsHolder()->GetChild(static_cast<int>(props))->GetGameObject());
    ASSERT_EQ(menu->SelectedPanel(), pages[props].get()) << "its tab opened the props page";
    RunFrames(30); // the tab's fade ends
    Time::SetTimeScale(0);
    const Render::Image shot = Shot("props-page");
    Time::SetTimeScale(1);
    UI::UiSystem::Layout();
    ASSERT_FALSE(pages[props]->ItemPresenters().empty());
    for (const auto& element : pages[props]->ItemPresenters()) {
        SCOPED_TRACE(element->Id());
        UI::Image* icon = element->Widget()->IconImg();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Sprite(), element->ObjectData().Ico()) << "the element shows its record's icon";
        EXPECT_FALSE(icon->Sprite().empty()) << "the record names an icon";
        const UI::Rect r = icon->GetComponent<UI::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= GetParam().Width && r.YMax() <= GetParam().Height)
            << "the icon lies on the screen";
        EXPECT_GT(BrightnessSpread(shot, Middle(r)), ICON_SPREAD)
            << "the element's square shows a picture, not a plain colour";
    }
}

/// The shortest side a button may have, as a share of the screen's shorter side (about 7 mm on a phone).
constexpr float MIN_TAP_SHARE = 0.06f;

TEST_P(TouchScreenshotTest, TheCharacterMenuLiesOnTheScreenWithTappableButtonsAndTextThatFits) {
    RunFrames(20);
    auto sandbox = Sandbox();
    auto tabs = sandbox->Resolve<Ui::Sandbox::SelectMenu::SelectMenuButtonsController>();
    Ui::Sandbox::SelectMenu::WindowButtonElement* characterTab = nullptr;
    for (auto* tab : tabs->View()->WindowButtonElements())
        if (tab->MenuName() == Ui::Sandbox::Windows::CharacterMenuWindow::NAME) characterTab = tab;
    ASSERT_NE(characterTab, nullptr);
    UI::UiSystem::Layout();
    const Vector2 tabAt = characterTab->GetComponent<UI::RectTransform>()->ScreenRect().Center();
    Time::SetTimeScale(0); // the world holds still between the two pictures
    const Render::Image hud = Shot("hud-for-characters");
    UI::UiSystem::PointerDown(0, tabAt);
    UI::UiSystem::PointerUp(0, tabAt);
    auto menu = sandbox->Resolve<Ui::Sandbox::CharacterMenu::CharacterMenuController>();
    auto* view = menu->View();
    ASSERT_TRUE(view->IsShow()) << "the tab opened the character menu";
    RunFrames(30); // the scale-in ends
    const Render::Image open = Shot("character-menu");
    Time::SetTimeScale(1);
    UI::UiSystem::Layout();

    const UI::Rect screen{0, 0, float(GetParam().Width), float(GetParam().Height)};
    auto onScreen = [&](const UI::Rect& r) {
        return r.x >= -1 && r.y >= -1 && r.XMax() <= screen.width + 1 && r.YMax() <= screen.height + 1;
    };
    auto rectOf = [](const Component& c) { return c.GetComponent<UI::RectTransform>()->ScreenRect(); };
    const UI::Rect menuRect = rectOf(*view);
    EXPECT_TRUE(onScreen(menuRect)) << "the menu lies on the screen";

    // Every button of the menu: one per character, play, and hide while the body lives.
    std::vector<std::pair<std::string, UI::Rect>> buttons;
    Transform* holder = view->Characters4SelectHolder();
    ASSERT_NE(holder, nullptr);
    ASSERT_GT(holder->ChildCount(), 1) << "the catalogue's characters are listed";
    for (int i = 0; i < holder->ChildCount(); ++i)
        buttons.emplace_back("character " + std::to_string(i), rectOf(*holder->GetChild(i)));
    ASSERT_NE(view->PlayBTN(), nullptr);
    buttons.emplace_back("play", rectOf(*view->PlayBTN()));
    ASSERT_NE(view->HideButton(), nullptr);
    ASSERT_TRUE(view->HideButton()->GetGameObject().ActiveInHierarchy()) << "the living player may close the menu";
    buttons.emplace_back("hide", rectOf(*view->HideButton()));
    const float minTap = MIN_TAP_SHARE * std::min(screen.width, screen.height);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, r] = buttons[i];
        EXPECT_TRUE(onScreen(r)) << name << " lies on the screen";
        EXPECT_GE(std::min(r.width, r.height), minTap) << name << " is big enough to tap";
        EXPECT_EQ(UI::UiSystem::Raycast(r.Center()) != nullptr, true) << name << " answers a tap at its centre";
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(r, buttons[j].second)) << name << " overlaps " << buttons[j].first;
    }

    // The chosen character's picture and names, clear of the buttons, with text that fits its box.
    ASSERT_NE(view->SelectedCharacterFullPreview(), nullptr);
    const UI::Rect preview = rectOf(*view->SelectedCharacterFullPreview());
    EXPECT_TRUE(onScreen(preview)) << "the preview lies on the screen";
    EXPECT_GT(MeanDifference(hud, open, Middle(preview)), 12.0) << "the preview is drawn in its rectangle";
    std::vector<std::pair<std::string, UI::Rect>> shown{{"preview", preview}};
    for (UI::Label* label : {view->CharNameTXT(), view->AdditionalNameTXT()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->Text().empty()) << "the chosen character's names are shown";
        shown.emplace_back("\"" + label->Text() + "\"", rectOf(*label));
    }
    for (const auto& [name, r] : shown) {
        EXPECT_TRUE(onScreen(r)) << name << " lies on the screen";
        for (const auto& [button, b] : buttons) EXPECT_FALSE(Overlap(r, b)) << name << " overlaps " << button;
    }
    for (UI::Label* label : view->GetGameObject().GetComponentsInChildren<UI::Label>()) {
        const UI::Rect r = rectOf(*label);
        SCOPED_TRACE("\"" + label->Text() + "\"");
        EXPECT_LE(label->FontSizePixels(), r.height + 0.5f) << "the line fits the label's height";
        if (!label->Wrap()) {
            EXPECT_LE(UI::Font::MeasureWidth(label->Text(), label->FontSizePixels()), r.width + 0.5f)
                << "the text fits the label's width";
        }
        EXPECT_TRUE(onScreen(r)) << "the label lies on the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, TouchScreenshotTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 2400}, ScreenSize{1280, 720},
                                           ScreenSize{2400, 1080}),
                         SizeName);

} // namespace
