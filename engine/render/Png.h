#pragma once
// PNG files through libpng. Writing gives 8-bit RGBA compressed by zlib at its default level, with libpng's
// adaptive row filters. Reading takes any valid PNG (grey, grey with alpha, palette, RGB, RGBA; 1 to 16 bits;
// interlaced or not) and gives 8-bit RGBA: palettes and grey are expanded, 16-bit channels are scaled down,
// a transparency chunk becomes alpha, and a picture without alpha is opaque. Colour profiles and gamma are
// ignored. Errors say what is wrong (libpng's own words for damaged data); those of Read name the file.
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Render {

class Png {
public:
    /// The whole file for `image`; empty (with a logged error) when libpng refuses it, e.g. an empty picture.
    static std::vector<std::uint8_t> Encode(const Image& image);
    /// Writes the file; false (with a logged error naming it) when it cannot be written.
    static bool Write(const std::string& path, const Image& image);
    /// The picture in `bytes`, or nullopt with the reason in `error`.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    /// The picture in the file at `path`, or nullopt with "<path>: <reason>" in `error`.
    static std::optional<Image> Read(const std::string& path, std::string* error = nullptr);
};

} // namespace Engine::Render
