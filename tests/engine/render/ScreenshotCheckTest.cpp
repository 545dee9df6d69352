// Checks a screenshot of the sandbox drawn by the GL renderer. The ctest "render_screenshot" runs the
// game under Xvfb with software GL, writes the picture and then runs this test with RENDER_SCREENSHOT
// naming the file; on its own (no file named) the test is skipped.
#include "engine/render/Png.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Engine::Render;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

/// The ground's material is an olive green; lit by the sun it is bright, in shadow or unlit it is dark.
bool IsLitGround(const Rgb& c) { return c.g >= c.r - 12 && c.g > c.b + 15 && c.g > 110 && c.g < 235; }

/// The props' paints: the traffic cone's orange, the barrel's red, the crate's wood.
bool IsPropColour(const Rgb& c) {
    const bool orange = c.r > 170 && c.g > 50 && c.g < 170 && c.b < 80 && c.r - c.g > 60;
    const bool red = c.r > 110 && c.g < 60 && c.b < 60 && c.r - c.g > 60;
    const bool wood = c.r > 100 && c.g > 55 && c.g < 130 && c.b < 80 && c.r - c.g > 25 && c.g - c.b > 15;
    return orange || red || wood;
}

using RenderScreenshot = EngineTest;

TEST_F(RenderScreenshot, ShowsTheLitGroundAndTheProps) {
    const char* file = std::getenv("RENDER_SCREENSHOT");
    if (!file || !*file) GTEST_SKIP() << "RENDER_SCREENSHOT names no picture; the render_screenshot ctest sets it";
    std::string error;
    const auto image = Png::Read(file, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width, 1280);
    ASSERT_EQ(image->Height, 720);

    // Not blank: the brightness varies across the picture.
    double sum = 0, sumSq = 0;
    const double n = static_cast<double>(image->Width) * image->Height;
    for (int y = 0; y < image->Height; ++y)
        for (int x = 0; x < image->Width; ++x) {
            const Rgb c = At(*image, x, y);
            const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += l;
            sumSq += l * l;
        }
    const double stddev = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    EXPECT_GT(stddev, 12.0) << "the picture is nearly uniform";

    int ground = 0, props = 0, lowerHalf = 0;
    for (int y = image->Height / 2; y < image->Height; ++y)
        for (int x = 0; x < image->Width; ++x) {
            ++lowerHalf;
            ground += IsLitGround(At(*image, x, y));
        }
    for (int y = 0; y < image->Height; ++y)
        for (int x = 0; x < image->Width; ++x) props += IsPropColour(At(*image, x, y));
    EXPECT_GT(ground, lowerHalf / 6) << "too little sunlit ground in the lower half: " << ground << " of " << lowerHalf;
    EXPECT_GT(props, 40) << "no prop is in view (" << props << " prop-coloured pixels)";
}

} // namespace
