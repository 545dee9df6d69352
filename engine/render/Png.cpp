#include "engine/render/Png.h"

#include "engine/core/Log.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine::Render {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t MAX_STORED_BLOCK = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Png::Crc32(out.data() + start, out.size() - start));
}

/// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z;
    z.reserve(raw.size() + raw.size() / MAX_STORED_BLOCK * 5 + 16);
    z.push_back(0x78); // deflate, 32 KiB window
    z.push_back(0x01); // no preset dictionary, fastest; (0x78 * 256 + 0x01) % 31 == 0
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(MAX_STORED_BLOCK, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xff));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xff));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PutU32(z, Png::Adler32(raw.data(), raw.size()));
    return z;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

/// Unpacks a zlib stream made of stored deflate blocks.
bool InflateStored(const std::vector<std::uint8_t>& z, std::vector<std::uint8_t>& out, std::string* error) {
    if (z.size() < 6) return Fail(error, "the image data is truncated");
    if ((z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) return Fail(error, "the image data is not a zlib stream");
    if (z[1] & 0x20) return Fail(error, "the image data needs a preset dictionary");
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        if (at >= z.size()) return Fail(error, "the image data is truncated");
        const std::uint8_t header = z[at++];
        last = header & 1;
        if (((header >> 1) & 3) != 0) return Fail(error, "only uncompressed deflate blocks can be read");
        if (at + 4 > z.size()) return Fail(error, "the image data is truncated");
        const std::size_t len = z[at] | (z[at + 1] << 8);
        const std::size_t nlen = z[at + 2] | (z[at + 3] << 8);
        at += 4;
        if ((len ^ 0xffff) != nlen) return Fail(error, "a deflate block has a broken length");
        if (at + len > z.size()) return Fail(error, "the image data is truncated");
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at), z.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    if (at + 4 > z.size()) return Fail(error, "the image data lacks its checksum");
    if (GetU32(&z[at]) != Png::Adler32(out.data(), out.size())) return Fail(error, "the image data checksum does not match");
    return true;
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

/// Undoes the per-row filters in place; `bpp` bytes per pixel.
bool Unfilter(std::vector<std::uint8_t>& data, int width, int height, int bpp, std::string* error) {
    const std::size_t stride = static_cast<std::size_t>(width) * bpp;
    if (data.size() != (stride + 1) * static_cast<std::size_t>(height)) return Fail(error, "the image data has a wrong size");
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &data[static_cast<std::size_t>(y) * (stride + 1)];
        const std::uint8_t* prev = y > 0 ? row - (stride + 1) : nullptr;
        const std::uint8_t filter = row[0];
        std::uint8_t* px = row + 1;
        const std::uint8_t* up = prev ? prev + 1 : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(bpp) ? px[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= static_cast<std::size_t>(bpp)) ? up[i - bpp] : 0;
            switch (filter) {
            case 0: break;
            case 1: px[i] = static_cast<std::uint8_t>(px[i] + a); break;
            case 2: px[i] = static_cast<std::uint8_t>(px[i] + b); break;
            case 3: px[i] = static_cast<std::uint8_t>(px[i] + (a + b) / 2); break;
            case 4: px[i] = static_cast<std::uint8_t>(px[i] + Paeth(a, b, c)); break;
            default: return Fail(error, "a row has an unknown filter");
            }
        }
    }
    return true;
}

} // namespace

std::uint32_t Png::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& table = CrcTable();
    std::uint32_t c = crc ^ 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t Png::Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
    constexpr std::uint32_t MOD = 65521;
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    while (size > 0) {
        const std::size_t n = std::min<std::size_t>(size, 5552); // largest run without overflow
        for (std::size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= MOD;
        b %= MOD;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> Png::Encode(const Image& image) {
    std::vector<std::uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.Width));
    PutU32(header, static_cast<std::uint32_t>(image.Height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);

    const std::size_t stride = static_cast<std::size_t>(image.Width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        raw.push_back(0); // no filter
        const std::uint8_t* row = image.Pixels.data() + static_cast<std::size_t>(y) * stride;
        raw.insert(raw.end(), row, row + stride);
    }
    Chunk(out, "IDAT", StoredZlib(raw));
    Chunk(out, "IEND", {});
    return out;
}

bool Png::Write(const std::string& path, const Image& image) {
    const auto bytes = Encode(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("The picture could not be written to " + path);
        return false;
    }
    return true;
}

std::optional<Image> Png::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.size() < SIGNATURE.size() || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin())) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    int width = 0, height = 0, bpp = 0;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = SIGNATURE.size(); at < bytes.size() && !ended;) {
        if (at + 12 > bytes.size()) {
            Fail(error, "a chunk is truncated");
            return std::nullopt;
        }
        const std::uint32_t len = GetU32(&bytes[at]);
        if (at + 12 + len > bytes.size()) {
            Fail(error, "a chunk is truncated");
            return std::nullopt;
        }
        const std::uint8_t* type = &bytes[at + 4];
        const std::uint8_t* data = type + 4;
        if (GetU32(data + len) != Crc32(type, len + 4)) {
            Fail(error, "a chunk's checksum does not match");
            return std::nullopt;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) {
                Fail(error, "the header chunk has a wrong size");
                return std::nullopt;
            }
            width = static_cast<int>(GetU32(data));
            height = static_cast<int>(GetU32(data + 4));
            const std::uint8_t depth = data[8], colour = data[9], interlace = data[12];
            if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0 || width <= 0 || height <= 0) {
                Fail(error, "only 8-bit RGB or RGBA pictures without interlacing can be read");
                return std::nullopt;
            }
            bpp = colour == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed.insert(compressed.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + len;
    }
    if (bpp == 0 || !ended) {
        Fail(error, bpp == 0 ? "the header chunk is missing" : "the end chunk is missing");
        return std::nullopt;
    }
    std::vector<std::uint8_t> raw;
    if (!InflateStored(compressed, raw, error) || !Unfilter(raw, width, height, bpp, error)) return std::nullopt;

    Image image(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * bpp;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = image.At(x, y);
            px[0] = row[x * bpp];
            px[1] = row[x * bpp + 1];
            px[2] = row[x * bpp + 2];
            px[3] = bpp == 4 ? row[x * bpp + 3] : 255;
        }
    }
    return image;
}

std::optional<Image> Png::Read(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail(error, "cannot open " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}

} // namespace Engine::Render
