#pragma once
// An RGBA picture in memory: 8 bits per channel, rows from the top.
#include <cstdint>
#include <vector>

namespace Engine::Render {

struct Image {
    int Width = 0;
    int Height = 0;
    /// Width * Height * 4 bytes, R G B A per pixel, the top row first.
    std::vector<std::uint8_t> Pixels;

    Image() = default;
    Image(int width, int height)
        : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height * 4, 0) {}

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    std::uint8_t* At(int x, int y) { return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4]; }
    /// Turns the rows upside down (GL reads pictures bottom row first).
    void FlipRows();
};

} // namespace Engine::Render
