// Writes the HUD's icons (the action buttons' and the inventory strip's) and the spawn menu's prop
// icons as 64x64 white silhouettes on a clear background, 32-bit BMP files with alpha that the UI
// tints through its image colours. Each icon is a few primitive shapes in a unit square (x right,
// y down), drawn with 4x4 supersampling so the edges stay smooth at any size; the output is the same
// on every run.
//
//   generate_icons [output dir]      (default: content/ui/icons)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Icons() builds each icon as a list of shapes, Draw() samples them into an alpha buffer, Bmp()
// wraps that buffer in a file image and main() writes it out. The buffer between Draw() and Bmp()
// holds SIZE * SIZE bytes, top row first, and both index it as row * SIZE + x, so they have to
// agree on this constant and on the row order.
constexpr int SIZE = 64;
// Samples along each axis of a pixel: 4 x 4 = 16 points, so an edge pixel takes one of 17 alpha
// levels. Drawing time grows with the square of this value.
constexpr int SAMPLES = 4;

/// Whether a point of the unit square lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

// Edges are inclusive, and x0 <= x1 and y0 <= y1 must hold or the box contains nothing. Like the
// other shape makers, it captures its numbers by value, so the returned function outlives the
// call.
Shape Box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Shape Disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}
// r is the outer radius and the width grows inwards: r 0.4 with width 0.06 fills distances 0.34 to
// 0.4 from the centre.
Shape Ring(double cx, double cy, double r, double width) {
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= r && d >= r - width;
    };
}
/// A segment from (x0, y0) to (x1, y1) of the given thickness, with round ends.
Shape Line(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        // t is the position along the segment of the point nearest to (x, y), 0 at the first end
        // and 1 at the second. Clamping it makes points past an end measure their distance to that
        // end, which is what rounds it. The two ends must differ, because the squared length is
        // the divisor.
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
    };
}
Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        // Cross product whose sign tells on which side of the line p to q the point t lies; zero
        // means on the line.
        auto side = [](double px, double py, double qx, double qy, double tx, double ty) {
            return (qx - px) * (ty - py) - (qy - py) * (tx - px);
        };
        const double d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
        // Accepting either all signs positive or all negative lets the corners come in any order.
        // The top and bottom arrows of "drag" list theirs in opposite turning directions and both
        // fill.
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}

// The shapes are joined, and a hole is cut from all of them whatever the order of the lists. Since
// holes has a default, most icons give only a name and shapes.
struct Icon {
    // Becomes the file name, with ".bmp" added by main(), so two icons with the same name would
    // overwrite each other.
    std::string name;
    std::vector<Shape> shapes;
    /// Shapes cut out of the others.
    std::vector<Shape> holes = {};
};

/// A handgun: barrel, grip and trigger guard; `barrel` is the barrel's right end.
std::vector<Shape> Handgun(double barrel) {
    return {Box(0.18, 0.3, barrel, 0.45), Line(0.28, 0.42, 0.22, 0.78, 0.16), Ring(0.42, 0.5, 0.1, 0.04)};
}
/// A long gun: stock, body and barrel to `barrel`, with a magazine when `magazine`.
std::vector<Shape> LongGun(double barrel, bool magazine) {
    // The parts overlap slightly so that no seam shows: the stock runs into the body between x 0.2
    // and 0.26, and the barrel starts at 0.6 while the body ends at 0.62. The barrel argument must
    // therefore be well above 0.6.
    std::vector<Shape> s = {Triangle(0.04, 0.36, 0.04, 0.62, 0.26, 0.46), Box(0.2, 0.4, 0.62, 0.54),
                            Box(0.6, 0.43, barrel, 0.5), Line(0.34, 0.52, 0.3, 0.7, 0.09)};
    if (magazine) s.push_back(Line(0.5, 0.52, 0.54, 0.72, 0.1));
    return s;
}

std::vector<Icon> Icons() {
    std::vector<Icon> icons;
    // Actions.
    icons.push_back({"shoot",
                     {Ring(0.5, 0.5, 0.36, 0.07), Disc(0.5, 0.5, 0.09), Box(0.47, 0.04, 0.53, 0.26),
                      Box(0.47, 0.74, 0.53, 0.96), Box(0.04, 0.47, 0.26, 0.53), Box(0.74, 0.47, 0.96, 0.53)}});
    icons.push_back({"aim", {Ring(0.5, 0.5, 0.4, 0.06), Ring(0.5, 0.5, 0.2, 0.06), Disc(0.5, 0.5, 0.05)}});
    icons.push_back({"zoom",
                     {Ring(0.42, 0.42, 0.3, 0.08), Line(0.64, 0.64, 0.9, 0.9, 0.12), Box(0.3, 0.39, 0.54, 0.45),
                      Box(0.39, 0.3, 0.45, 0.54)}});
    icons.push_back(
        {"throw",
         {Disc(0.3, 0.68, 0.16), Line(0.42, 0.52, 0.78, 0.2, 0.07), Triangle(0.88, 0.1, 0.66, 0.16, 0.82, 0.32)}});
    icons.push_back({"detonate", {Box(0.3, 0.4, 0.7, 0.9), Box(0.46, 0.16, 0.54, 0.4), Box(0.3, 0.12, 0.7, 0.2)}});
    // "fists" below repeats these shapes and holes number for number; change both to keep the two
    // icons alike.
    icons.push_back({"punch",
                     {Box(0.22, 0.3, 0.78, 0.72), Disc(0.22, 0.51, 0.21), Box(0.4, 0.72, 0.7, 0.9)},
                     {Box(0.36, 0.3, 0.38, 0.5), Box(0.5, 0.3, 0.52, 0.5), Box(0.64, 0.3, 0.66, 0.5)}});
    icons.push_back(
        {"kick", {Line(0.36, 0.08, 0.4, 0.56, 0.16), Line(0.4, 0.56, 0.78, 0.72, 0.16), Box(0.66, 0.7, 0.94, 0.84)}});
    icons.push_back({"drag",
                     {Ring(0.5, 0.5, 0.22, 0.07), Triangle(0.5, 0.02, 0.38, 0.18, 0.62, 0.18),
                      Triangle(0.5, 0.98, 0.38, 0.82, 0.62, 0.82), Triangle(0.02, 0.5, 0.18, 0.38, 0.18, 0.62),
                      Triangle(0.98, 0.5, 0.82, 0.38, 0.82, 0.62)}});
    icons.push_back({"spawn", {Ring(0.5, 0.5, 0.42, 0.07), Box(0.44, 0.22, 0.56, 0.78), Box(0.22, 0.44, 0.78, 0.56)}});
    icons.push_back({"delete",
                     {Box(0.24, 0.3, 0.76, 0.9), Box(0.16, 0.18, 0.84, 0.26), Box(0.4, 0.1, 0.6, 0.18)},
                     {Box(0.34, 0.4, 0.4, 0.8), Box(0.47, 0.4, 0.53, 0.8), Box(0.6, 0.4, 0.66, 0.8)}});
    // Items of the inventory strip.
    icons.push_back({"pistol", Handgun(0.74)});
    std::vector<Shape> revolver = Handgun(0.84);
    revolver.push_back(Disc(0.36, 0.38, 0.1));
    icons.push_back({"revolver", revolver});
    icons.push_back({"rifle", LongGun(0.92, true)});
    std::vector<Shape> sniper = LongGun(0.96, false);
    sniper.push_back(Box(0.34, 0.28, 0.58, 0.36));
    // The mount bridges the gap between the scope, which ends at y 0.36, and the top of the body
    // at 0.4.
    sniper.push_back(Box(0.42, 0.34, 0.46, 0.4));
    icons.push_back({"sniper", sniper});
    std::vector<Shape> charge = Handgun(0.66);
    // The disc starts at x 0.68, just past the barrel's end at 0.66, leaving a thin gap that keeps
    // it a separate ball.
    charge.push_back(Disc(0.8, 0.37, 0.12));
    icons.push_back({"chargegun", charge});
    std::vector<Shape> multi = LongGun(0.9, true);
    // With the barrel from LongGun() at y 0.43 to 0.5, the boxes above and below leave equal gaps
    // of 0.04, about 2.5 pixels, so three barrels stay distinct.
    multi.push_back(Box(0.6, 0.33, 0.9, 0.39));
    multi.push_back(Box(0.6, 0.54, 0.9, 0.6));
    icons.push_back({"multigun", multi});
    std::vector<Shape> pattern = LongGun(0.7, false);
    pattern.push_back(Disc(0.86, 0.3, 0.05));
    pattern.push_back(Disc(0.9, 0.46, 0.05));
    pattern.push_back(Disc(0.86, 0.62, 0.05));
    icons.push_back({"patterngun", pattern});
    icons.push_back({"fists",
                     {Box(0.22, 0.3, 0.78, 0.72), Disc(0.22, 0.51, 0.21), Box(0.4, 0.72, 0.7, 0.9)},
                     {Box(0.36, 0.3, 0.38, 0.5), Box(0.5, 0.3, 0.52, 0.5), Box(0.64, 0.3, 0.66, 0.5)}});
    icons.push_back({"blade",
                     {Triangle(0.9, 0.1, 0.3, 0.62, 0.38, 0.7), Line(0.22, 0.56, 0.44, 0.78, 0.08),
                      Line(0.2, 0.8, 0.32, 0.68, 0.1)}});
    icons.push_back({"bat", {Line(0.2, 0.82, 0.8, 0.2, 0.1), Line(0.5, 0.5, 0.82, 0.18, 0.2), Disc(0.16, 0.86, 0.07)}});
    // The upright groove starts at y 0.3, where the cap ends, so it splits the body and leaves the
    // cap whole.
    icons.push_back({"grenade",
                     {Disc(0.5, 0.6, 0.3), Box(0.42, 0.18, 0.62, 0.3), Line(0.62, 0.22, 0.8, 0.36, 0.06)},
                     {Box(0.2, 0.56, 0.8, 0.6), Box(0.48, 0.3, 0.52, 0.9)}});
    icons.push_back({"c4",
                     {Box(0.12, 0.34, 0.88, 0.8), Box(0.56, 0.2, 0.76, 0.34)},
                     {Box(0.2, 0.44, 0.46, 0.7), Disc(0.66, 0.57, 0.06)}});
    icons.push_back(
        {"laser_mine", {Box(0.2, 0.56, 0.8, 0.86), Disc(0.5, 0.56, 0.16), Line(0.5, 0.4, 0.5, 0.04, 0.04)}});
    icons.push_back({"gravy_gun",
                     {Box(0.14, 0.34, 0.6, 0.56), Line(0.26, 0.52, 0.22, 0.8, 0.14), Ring(0.74, 0.45, 0.18, 0.07),
                      Disc(0.74, 0.45, 0.05)}});
    // Props of the spawn menu.
    icons.push_back(
        {"barrel",
         {Box(0.24, 0.14, 0.76, 0.86), Box(0.2, 0.36, 0.8, 0.64), Disc(0.5, 0.14, 0.26), Disc(0.5, 0.86, 0.26)},
         {Box(0.0, 0.0, 1.0, 0.06), Box(0.0, 0.94, 1.0, 1.0), Box(0.24, 0.32, 0.76, 0.36),
          Box(0.24, 0.64, 0.76, 0.68)}});
    icons.push_back({"crate",
                     {Box(0.14, 0.14, 0.86, 0.23), Box(0.14, 0.77, 0.86, 0.86), Box(0.14, 0.14, 0.23, 0.86),
                      Box(0.77, 0.14, 0.86, 0.86), Line(0.22, 0.78, 0.78, 0.22, 0.1)}});
    // The holes span the full width, so they cut clean stripes whatever the cone's width at that
    // height.
    icons.push_back({"traffic_cone",
                     {Triangle(0.5, 0.06, 0.2, 0.8, 0.8, 0.8), Box(0.1, 0.8, 0.9, 0.9)},
                     {Box(0.0, 0.3, 1.0, 0.38), Box(0.0, 0.54, 1.0, 0.62)}});
    // The ticket currency and the rewarded ad of the supply crates and the shop.
    icons.push_back({"ticket",
                     {Box(0.08, 0.28, 0.92, 0.72)},
                     {Disc(0.08, 0.5, 0.1), Disc(0.92, 0.5, 0.1), Box(0.62, 0.34, 0.65, 0.42),
                      Box(0.62, 0.46, 0.65, 0.54), Box(0.62, 0.58, 0.65, 0.66)}});
    icons.push_back({"ad", {Ring(0.5, 0.5, 0.4, 0.07), Triangle(0.4, 0.3, 0.4, 0.7, 0.72, 0.5)}});
    return icons;
}

// Low byte first, the byte order BMP uses, whatever the machine's own order: 32 becomes 20 00 in
// hex.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

/// A 32-bit BMP with a V4 header naming its channel masks, so readers keep the alpha channel.
std::vector<std::uint8_t> Bmp(const std::vector<std::uint8_t>& alpha) {
    // INFO must equal the bytes written from the INFO field up to the pixels: 40 for the basic
    // fields, 16 for the masks, 4 for the colour space and 48 for the twelve zeros. The whole file
    // is 14 + 108 + 16384 = 16506 bytes.
    constexpr std::uint32_t HEADER = 14, INFO = 108, PIXELS = SIZE * SIZE * 4;
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, HEADER + INFO + PIXELS);
    Put32(b, 0);
    // Offset of the first pixel byte, 122.
    Put32(b, HEADER + INFO);
    Put32(b, INFO);
    Put32(b, SIZE);
    Put32(b, SIZE); // bottom-up rows
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 3); // BI_BITFIELDS
    Put32(b, PIXELS);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0x00ff0000);                     // red
    Put32(b, 0x0000ff00);                     // green
    Put32(b, 0x000000ff);                     // blue
    Put32(b, 0xff000000);                     // alpha
    Put32(b, 0x73524742);                     // sRGB
    for (int i = 0; i < 12; ++i) Put32(b, 0); // endpoints and gamma, unused for sRGB
    // The positive height above promises the bottom row first, while alpha starts with the top
    // row, hence the countdown. Rows need no padding, as four-byte pixels already end on a
    // four-byte boundary.
    for (int row = SIZE - 1; row >= 0; --row)
        for (int x = 0; x < SIZE; ++x) {
            const std::uint8_t a = alpha[static_cast<std::size_t>(row * SIZE + x)];
            // The bytes go out as blue, green, red, alpha, which matches the masks when read as a
            // little-endian number. Colour stays white even where alpha is 0, so smoothed edges
            // don't darken.
            b.push_back(255);
            b.push_back(255);
            b.push_back(255);
            b.push_back(a);
        }
    return b;
}

std::vector<std::uint8_t> Draw(const Icon& icon) {
    std::vector<std::uint8_t> alpha(SIZE * SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel: for x = 0 the first
                    // u is 0.125 / 64. u and v stay strictly between 0 and 1, so parts of a shape
                    // outside the unit square are simply clipped.
                    const double u = (x + (sx + 0.5) / SAMPLES) / SIZE, v = (y + (sy + 0.5) / SAMPLES) / SIZE;
                    const bool filled =
                        std::any_of(icon.shapes.begin(), icon.shapes.end(), [&](const Shape& s) { return s(u, v); });
                    const bool cut =
                        std::any_of(icon.holes.begin(), icon.holes.end(), [&](const Shape& s) { return s(u, v); });
                    // A point under several overlapping shapes counts once, so overlaps don't
                    // change the coverage, and a hole always wins.
                    if (filled && !cut) ++inside;
                }
            // Scales the count of 0 to 16 to 0 to 255: 8 gives 127.5, rounded to 128, and 16 gives
            // exactly 255, so the cast can't overflow.
            alpha[static_cast<std::size_t>(y * SIZE + x)] =
                static_cast<std::uint8_t>(std::lround(255.0 * inside / (SAMPLES * SAMPLES)));
        }
    return alpha;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "content/ui/icons";
    std::filesystem::create_directories(dir);
    for (const Icon& icon : Icons()) {
        const std::vector<std::uint8_t> bytes = Bmp(Draw(icon));
        const std::filesystem::path file = dir / (icon.name + ".bmp");
        // Binary mode matters on Windows, where text mode would expand every 0x0A byte and shift
        // the pixels.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open too, since writing to an unopened stream leaves it in a failed
        // state. The run stops at the first failure, and icons already written stay on disk.
        if (!out) {
            std::fprintf(stderr, "generate_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
