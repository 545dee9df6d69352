// The PNG writer and reader: checksums, round trips and the faults a reader must catch.
#include "engine/render/Png.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

using namespace Engine::Render;

namespace {

Image Pattern(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return image;
}

using PngChecksums = EngineTest;

TEST_F(PngChecksums, MatchTheirPublishedValues) {
    const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(Png::Crc32(iend, 4), 0xAE426082u);
    const char* text = "Wikipedia";
    EXPECT_EQ(Png::Adler32(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)), 0x11E60398u);
    // Long inputs exercise the deferred modulo.
    std::vector<std::uint8_t> ones(100000, 0xff);
    std::uint32_t a = 1, b = 0;
    for (auto v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Png::Adler32(ones.data(), ones.size()), (b << 16) | a);
}

class PngRoundTrip : public EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PngRoundTrip, GivesBackEveryPixel) {
    const auto [w, h] = GetParam();
    const Image image = Pattern(w, h);
    std::string error;
    const auto decoded = Png::Decode(Png::Encode(image), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->Width, w);
    EXPECT_EQ(decoded->Height, h);
    EXPECT_EQ(decoded->Pixels, image.Pixels);
}

// One pixel; one row; and a picture larger than one stored deflate block (65535 bytes).
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip, ::testing::Values(std::pair{1, 1}, std::pair{333, 1}, std::pair{300, 250}));

/// A PNG whose rows use `filter` (0-4), made by hand, to check that the reader undoes each filter.
std::vector<std::uint8_t> FilteredPng(const Image& image, std::uint8_t filter) {
    auto bytes = Png::Encode(image);
    // Rewrite the raw rows inside the single stored block of the IDAT chunk.
    const std::size_t stride = static_cast<std::size_t>(image.Width) * 4;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < image.Height; ++y) {
        raw.push_back(filter);
        for (std::size_t i = 0; i < stride; ++i) {
            const int x = image.At(0, y)[i];
            const int a = i >= 4 ? image.At(0, y)[i - 4] : 0;
            const int b = y > 0 ? image.At(0, y - 1)[i] : 0;
            const int c = (y > 0 && i >= 4) ? image.At(0, y - 1)[i - 4] : 0;
            int predictor = 0;
            if (filter == 1) predictor = a;
            if (filter == 2) predictor = b;
            if (filter == 3) predictor = (a + b) / 2;
            if (filter == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            raw.push_back(static_cast<std::uint8_t>(x - predictor));
        }
    }
    // Signature 8 + IHDR chunk 25; then IDAT: length, type, zlib header 2, block header 5, data, adler, crc.
    const std::size_t data = 8 + 25 + 8 + 2 + 5;
    std::copy(raw.begin(), raw.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data));
    const std::uint32_t adler = Png::Adler32(raw.data(), raw.size());
    std::uint8_t* at = &bytes[data + raw.size()];
    at[0] = adler >> 24, at[1] = adler >> 16, at[2] = adler >> 8, at[3] = adler;
    const std::size_t idatType = 8 + 25 + 4;
    const std::uint32_t length = static_cast<std::uint32_t>(2 + 5 + raw.size() + 4);
    const std::uint32_t crc = Png::Crc32(&bytes[idatType], length + 4);
    std::uint8_t* c = &bytes[idatType + 4 + length];
    c[0] = crc >> 24, c[1] = crc >> 16, c[2] = crc >> 8, c[3] = crc;
    return bytes;
}

using PngReader = EngineTest;

TEST_F(PngReader, UndoesEveryRowFilter) {
    const Image image = Pattern(17, 9);
    for (std::uint8_t filter = 0; filter <= 4; ++filter) {
        SCOPED_TRACE(static_cast<int>(filter));
        std::string error;
        const auto decoded = Png::Decode(FilteredPng(image, filter), &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->Pixels, image.Pixels);
    }
}

TEST_F(PngReader, RefusesDamagedFiles) {
    const auto good = Png::Encode(Pattern(8, 8));
    struct Damage {
        const char* name;
        std::size_t offset;
        const char* error;
    };
    const Damage cases[] = {
        {"signature", 1, "not a PNG file"},
        {"header field", 8 + 8 + 2, "checksum does not match"},
        {"pixel data", good.size() - 40, "checksum does not match"},
    };
    for (const auto& d : cases) {
        SCOPED_TRACE(d.name);
        auto bad = good;
        bad[d.offset] ^= 0x5a;
        std::string error;
        EXPECT_FALSE(Png::Decode(bad, &error));
        EXPECT_NE(error.find(d.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Png::Decode(std::vector<std::uint8_t>(good.begin(), good.end() - 12), &error)) << "no end chunk";
    EXPECT_NE(error.find("end chunk"), std::string::npos) << error;
}

using PngFile = EngineTest;

TEST_F(PngFile, WritesAndReadsBack) {
    const auto path = std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()) + ".png");
    const Image image = Pattern(40, 30);
    ASSERT_TRUE(Png::Write(path.string(), image));
    const auto back = Png::Read(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels, image.Pixels);
    std::string error;
    EXPECT_FALSE(Png::Read("/nonexistent/dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

using ImageRows = EngineTest;

TEST_F(ImageRows, FlipTurnsThePictureUpsideDown) {
    Image image = Pattern(3, 5);
    const Image original = image;
    image.FlipRows();
    for (int y = 0; y < 5; ++y) EXPECT_EQ(std::memcmp(image.At(0, y), original.At(0, 4 - y), 12), 0) << "row " << y;
}

} // namespace
