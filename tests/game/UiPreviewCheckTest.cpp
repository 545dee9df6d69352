// Checks the picture tools/ui_preview draws of the HUD's player input view on the touch-controls canvas at
// a phone's upright size. The ctest "ui_preview" runs the tool under Xvfb with software GL and then this
// test with UI_PREVIEW naming the file; on its own (no file named) the test is skipped.
#include "engine/render/Png.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Engine::Render::Image;

int Brightness(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

using UiPreviewCheck = EngineTest;

TEST_F(UiPreviewCheck, TheCrosshairSitsAtTheCentreAndTheJoystickBottomLeftAtThePhonesSize) {
    const char* file = std::getenv("UI_PREVIEW");
    if (!file || !*file) GTEST_SKIP() << "UI_PREVIEW names no picture; the ui_preview ctest sets it";
    std::string error;
    const auto image = Engine::Render::Png::Read(file, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width, 1080);
    ASSERT_EQ(image->Height, 2400);
    const int background = Brightness(*image, image->Width / 2, image->Height / 4);
    EXPECT_GT(Brightness(*image, image->Width / 2, image->Height / 2), background + 60)
        << "the white crosshair dot is drawn at the screen's centre";
    // The joystick's light ring stands in the bottom-left corner, clear of the edges.
    int lighter = 0;
    for (int y = image->Height * 4 / 5; y < image->Height; ++y)
        for (int x = 0; x < image->Width / 3; ++x) lighter += Brightness(*image, x, y) > background + 30;
    EXPECT_GT(lighter, 1000) << "no joystick in the bottom-left corner";
}

} // namespace
