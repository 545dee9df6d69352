/*
 * Flips a picture in place by swapping its rows in pairs through a one-row buffer.
 */
#include "engine/render/Image.h"

#include <cstring>

namespace Engine::Render {

void Image::FlipRows() {
    const std::size_t row = static_cast<std::size_t>(Width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stops at half the height, since going on would swap the rows back; of 5 rows, row 2 stays
    // put.
    for (int y = 0; y < Height / 2; ++y) {
        std::uint8_t* a = At(0, y);
        std::uint8_t* b = At(0, Height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

} // namespace Engine::Render
