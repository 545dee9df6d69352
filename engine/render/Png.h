#pragma once
// PNG files of 8-bit RGBA (and, for reading, RGB) pictures. Writing uses uncompressed deflate blocks, so
// no compression library is needed; reading accepts such files (every row filter is understood).
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Render {

class Png {
public:
    /// The whole file for `image`.
    static std::vector<std::uint8_t> Encode(const Image& image);
    /// Writes the file; false (with a logged error) when it cannot be written.
    static bool Write(const std::string& path, const Image& image);
    /// The picture in `bytes`, or nullopt with the reason in `error`.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static std::optional<Image> Read(const std::string& path, std::string* error = nullptr);

    /// The CRC-32 PNG chunks carry (polynomial 0xEDB88320).
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    /// The Adler-32 checksum of zlib streams.
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);
};

} // namespace Engine::Render
