// The PNG writer and reader: round trips, compression, pictures made by another encoder in every colour
// type the reader expands, and the faults a reader must report.
#include "engine/render/Png.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine::Render;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture whose four channels follow different formulas, so swapped channels or shifted rows
// show up in a comparison. Values wrap at 256: at x = 40, y = 0 the first channel is 280 - 256 =
// 24.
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

// Returns a path only and creates nothing. The process id keeps parallel runs apart, and the test
// that writes the file removes it.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()) + "_" + name);
}

// The parameter is a pair of width and height.
class PngRoundTrip : public EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PngRoundTrip, GivesBackEveryPixel) {
    const auto [w, h] = GetParam();
    const Image image = Pattern(w, h);
    std::string error;
    const auto decoded = Png::Decode(Png::Encode(image), &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->Width, w);
    EXPECT_EQ(decoded->Height, h);
    // Size and pixels are compared separately, because equal bytes alone could belong to a picture
    // of another shape.
    EXPECT_EQ(decoded->Pixels, image.Pixels);
}

// One pixel; one row; and a picture larger than zlib's 32 KiB window.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{333, 1}, std::pair{300, 250}));

using PngWriter = EngineTest;

TEST_F(PngWriter, CompressesAndRefusesAnEmptyPicture) {
    Image flat(640, 360);
    // Every fourth byte is alpha and becomes 255, the others 90, which makes one opaque grey
    // throughout.
    for (std::size_t i = 0; i < flat.Pixels.size(); ++i) flat.Pixels[i] = i % 4 == 3 ? 255 : 90;
    const Bytes file = Png::Encode(flat);
    ASSERT_FALSE(file.empty());
    // The pixels take 640 × 360 × 4 = 921600 bytes, so the file must stay below 9216.
    EXPECT_LT(file.size(), flat.Pixels.size() / 100) << "a flat picture should shrink to a sliver of its pixels";
    // An empty picture gives no bytes at all, not a file with a header and no rows, and writing it
    // to disk reports failure.
    EXPECT_TRUE(Png::Encode(Image()).empty());
    EXPECT_FALSE(Png::Write(TempFile("empty.png").string(), Image()));
}

// ---- Pictures made without our writer: chunks put together here, rows compressed by zlib ----

void PutU32(Bytes& out, std::uint32_t v) {
    // Highest byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. That is why
// the two are joined in `body` first.
void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// One hand-made picture together with the pixels the reader should give for it. `Depth`, `Colour`
// and `Interlace` go into the header as they are.
struct Foreign {
    std::string Name;
    int Width, Height;
    std::uint8_t Depth, Colour, Interlace;
    std::vector<std::pair<std::string, Bytes>> Chunks; ///< between the header and the pixel data (PLTE, tRNS)
    Bytes Scanlines;                                   ///< every row with its filter byte, every pass when interlaced
    Bytes Expected;                                    ///< RGBA, top row first
};

// Packs a `Foreign` into a PNG without calling the writer under test, so an error shared by writer
// and reader cannot hide.
Bytes Encode(const Foreign& f) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutU32(header, static_cast<std::uint32_t>(f.Width));
    PutU32(header, static_cast<std::uint32_t>(f.Height));
    // The two zeros are the compression and filter methods, for which PNG defines only this value.
    header.insert(header.end(), {f.Depth, f.Colour, 0, 0, f.Interlace});
    PutChunk(out, "IHDR", header);
    for (const auto& [type, data] : f.Chunks) PutChunk(out, type, data);
    // Starts as the worst-case size for the buffer. `compress2` replaces it with the real size, to
    // which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(f.Scanlines.size()));
    Bytes z(size);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns bytes.
    EXPECT_EQ(compress2(z.data(), &size, f.Scanlines.data(), static_cast<uLong>(f.Scanlines.size()), 9), Z_OK);
    z.resize(size);
    // Two IDAT chunks: the reader must join them.
    const auto half = static_cast<std::ptrdiff_t>(z.size() / 2);
    PutChunk(out, "IDAT", Bytes(z.begin(), z.begin() + half));
    PutChunk(out, "IDAT", Bytes(z.begin() + half, z.end()));
    PutChunk(out, "IEND", {});
    return out;
}

/// RGB rows of `pixels` (width * 3 bytes each), row y filtered with filters[y % filters.size()].
Bytes FilteredRgbRows(const Bytes& pixels, int width, int height, const std::vector<std::uint8_t>& filters) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    Bytes out;
    for (int y = 0; y < height; ++y) {
        // The filters repeat down the rows, so five rows with five filters use each one once.
        const std::uint8_t filter = filters[static_cast<std::size_t>(y) % filters.size()];
        const std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        out.push_back(filter);
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel one pixel to the left, b the one above and c the one above
            // left, all from unfiltered pixels. Neighbours outside the picture count as 0.
            const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
            int predictor = 0;
            if (filter == 1) predictor = a;
            if (filter == 2) predictor = b;
            if (filter == 3) predictor = (a + b) / 2;
            if (filter == 4) {
                // Takes whichever neighbour lies nearest to a + b - c, with ties going to a, then
                // b. For a = 10, b = 20, c = 15 the estimate is 15, so c is chosen.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
            }
            // The difference wraps at 256: 10 - 20 is stored as 246, and the reader gets 10 back
            // by adding 20 and wrapping again.
            out.push_back(static_cast<std::uint8_t>(row[i] - predictor));
        }
    }
    return out;
}

/// The seven Adam7 passes of RGB `pixels`, each row unfiltered.
Bytes Adam7RgbRows(const Bytes& pixels, int width, int height) {
    // Each entry gives the first column, the first row, the column step and the row step of a
    // pass.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    Bytes out;
    for (const auto& [x0, y0, dx, dy] : passes) {
        // Without this a pass with no columns would still write its filter bytes. A pass with no
        // rows needs no check, as its loop does not run.
        if (x0 >= width) continue; // an empty pass has no rows at all
        for (int y = y0; y < height; y += dy) {
            out.push_back(0);
            for (int x = x0; x < width; x += dx) {
                // Pixels come from their place in the full picture, so pass one of a 9 × 9 picture
                // takes columns 0 and 8 of rows 0 and 8.
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
                out.insert(out.end(), p, p + 3);
            }
        }
    }
    return out;
}

// Three bytes per pixel without alpha, the layout both row builders expect. Larger values wrap at
// 256, so 8 * 40 + 8 = 328 becomes 72.
Bytes RgbPattern(int width, int height) {
    Bytes pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 40 + y), static_cast<std::uint8_t>(y * 50),
                                         static_cast<std::uint8_t>(200 - x * y)});
    return pixels;
}

// Adds an alpha of 255 to every pixel. The input length must be a multiple of three.
Bytes Opaque(const Bytes& rgb) {
    Bytes rgba;
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return rgba;
}

// Expected pixels are written out by hand where possible. Ten 1-bit pixels use two bytes, leaving
// six bits to ignore. The 4-bit bytes 0x01 and 0x20 hold entries 0, 1, 2 and padding, and entry 2
// has no transparency given, so it is opaque. The 16-bit samples repeat their byte, so rounding
// and dropping the low byte agree.
std::vector<Foreign> ForeignPictures() {
    // Nine by nine gives every interlace pass some pixels, yet is no multiple of eight, so the
    // passes end unevenly.
    const Bytes rgb75 = RgbPattern(7, 5), rgb99 = RgbPattern(9, 9);
    return {
        {"grey, 8 bits",
         2,
         2,
         8,
         0,
         0,
         {},
         {0, 0, 128, 0, 255, 7},
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 7, 7, 7, 255}},
        {"grey, 1 bit, a row ending inside a byte",
         10,
         1,
         1,
         0,
         0,
         {},
         {0, 0b10110011, 0b10000000},
         Opaque({255, 255, 255, 0,   0,   0,   255, 255, 255, 255, 255, 255, 0, 0, 0,
                 0,   0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0})},
        {"grey with alpha", 2, 1, 8, 4, 0, {}, {0, 50, 100, 200, 0}, {50, 50, 50, 100, 200, 200, 200, 0}},
        {"palette, 4 bits, transparency for the first two entries",
         3,
         1,
         4,
         3,
         0,
         {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", {0, 128}}},
         {0, 0x01, 0x20},
         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}},
        {"RGBA, 16 bits",
         1,
         2,
         16,
         6,
         0,
         {},
         {0, 0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xff, 0xff, 0, 0xab, 0xab, 0, 0, 0xff, 0xff, 0x80, 0x80},
         {0x12, 0x34, 0x56, 0xff, 0xab, 0, 0xff, 0x80}},
        {"RGB, every row filter", 7, 5, 8, 2, 0, {}, FilteredRgbRows(rgb75, 7, 5, {0, 1, 2, 3, 4}), Opaque(rgb75)},
        {"RGB, interlaced", 9, 9, 8, 2, 1, {}, Adam7RgbRows(rgb99, 9, 9), Opaque(rgb99)},
    };
}

using PngReader = EngineTest;

TEST_F(PngReader, ExpandsPicturesOfAnotherEncoderToRgba) {
    for (const Foreign& f : ForeignPictures()) {
        SCOPED_TRACE(f.Name);
        std::string error;
        const auto decoded = Png::Decode(Encode(f), &error);
        // Stops at the first picture that fails to decode, since the result is dereferenced below.
        // The trace names the picture.
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->Width, f.Width);
        EXPECT_EQ(decoded->Height, f.Height);
        EXPECT_EQ(decoded->Pixels, f.Expected);
    }
}

TEST_F(PngReader, RefusesDamagedFiles) {
    const Bytes good = Png::Encode(Pattern(64, 64));
    // The cases below count offsets back from the end, so the file must be long enough for them.
    ASSERT_GT(good.size(), 100u);
    struct Damage {
        const char* Name;
        Bytes File;
        const char* Error;
    };
    // Works on a fresh copy each time, so each case has one fault only. XOR with a non-zero value
    // is sure to change the byte.
    const auto flipped = [&](std::size_t at) {
        Bytes bad = good;
        bad[at] ^= 0x5a;
        return bad;
    };
    // Offset 18 passes the 8-byte signature and the header's length and type, and lands in the
    // width. The end chunk has no data and takes 12 bytes (length, type, checksum), so cutting 12
    // removes exactly that chunk.
    const Damage cases[] = {
        {"signature", flipped(1), "not a PNG file"},
        {"header field", flipped(8 + 8 + 2), "CRC error"},
        {"pixel data", flipped(good.size() - 40), "CRC error"},
        {"cut in the pixel data", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         "truncated"},
        {"no end chunk", Bytes(good.begin(), good.end() - 12), "truncated"},
        {"empty", Bytes(), "not a PNG file"},
    };
    for (const auto& d : cases) {
        SCOPED_TRACE(d.Name);
        std::string error;
        EXPECT_FALSE(Png::Decode(d.File, &error));
        // The message only has to contain the expected words, and the full text is printed when it
        // does not.
        EXPECT_NE(error.find(d.Error), std::string::npos) << error;
    }
}

using PngFile = EngineTest;

TEST_F(PngFile, WritesAndReadsBack) {
    const auto path = TempFile("back.png");
    const Image image = Pattern(40, 30);
    ASSERT_TRUE(Png::Write(path.string(), image));
    const auto back = Png::Read(path.string());
    // Removed before the check below, so a failed read does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels, image.Pixels);
}

TEST_F(PngFile, ErrorsNameTheFile) {
    const auto damaged = TempFile("damaged.png");
    {
        Bytes bytes = Png::Encode(Pattern(16, 16));
        bytes.resize(bytes.size() / 2);
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the file is read.
        std::ofstream(damaged, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Two different failures, a file that opens but is cut short and one that cannot be opened,
    // must both name the path.
    for (const std::string& path : {damaged.string(), std::string("/nonexistent/dir/x.png")}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(Png::Read(path, &error));
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    }
    std::filesystem::remove(damaged);
}

using ImageRows = EngineTest;

TEST_F(ImageRows, FlipTurnsThePictureUpsideDown) {
    Image image = Pattern(3, 5);
    // A separate copy taken before the flip, which works in place.
    const Image original = image;
    image.FlipRows();
    // Twelve bytes are one row: 3 pixels of 4 bytes. Row 0 must equal the old row 4, and with five
    // rows the middle one, row 2, stays where it was.
    for (int y = 0; y < 5; ++y) EXPECT_EQ(std::memcmp(image.At(0, y), original.At(0, 4 - y), 12), 0) << "row " << y;
}

} // namespace
