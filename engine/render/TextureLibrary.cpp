/*
 * Turns texture names into pictures and caches them per engine context. Names starting with
 * "Generated/" are computed texel by texel by a small function passed to Fill; other names are
 * read as BMP files through SDL. Get goes through the cache under a lock, while Exists and
 * CheckReference work without it and so leave no entries behind.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace Engine::Render {
namespace {

constexpr int N = TextureLibrary::GENERATED_SIZE;

struct Library {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const Image>> images;
};

Library& L() { return EngineContext::Current().Get<Library>(); }

// Clamps first, because converting an out-of-range float to a byte is undefined; adding 0.5 rounds
// to nearest, so 0.5 gives 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// A small hash-based value in [0, 1) per integer cell.
float Hash(int x, int y) {
    // Unsigned arithmetic makes the overflow wrap, which is well defined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}

template <class Fn>
std::shared_ptr<Image> Fill(Fn&& rgba) {
    auto image = std::make_shared<Image>(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Samples at texel centres: with 64 texels, u runs from 0.5/64 to 63.5/64, symmetric
            // about 0.5.
            const Color c = rgba((x + 0.5f) / N, (y + 0.5f) / N, x, y);
            std::uint8_t* p = image->At(x, y);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    return image;
}

std::shared_ptr<const Image> LoadBmp(const std::string& name) {
    const std::string file = Content::ContentLoader::Root() + "/" + name + ".bmp";
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0); // bytes R G B A
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad rows, making the pitch larger than four bytes per
    // pixel.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->At(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

std::shared_ptr<Image> TextureLibrary::Generate(const std::string& name) {
    if (name == "Generated/White") return Fill([](float, float, int, int) { return Color{1, 1, 1, 1}; });
    if (name == "Generated/Checker")
        return Fill([](float, float, int x, int y) {
            // Squares of 8 texels: (8, 0) sums to 1 and is darker, (8, 8) sums to 2 and is white.
            const bool odd = ((x / 8) + (y / 8)) % 2 == 1;
            const float v = odd ? 0.9f : 1.0f;
            return Color{v, v, v, 1};
        });
    if (name == "Generated/Noise")
        return Fill([](float, float, int x, int y) {
            const float v = 0.85f + 0.15f * Hash(x, y);
            return Color{v, v, v, 1};
        });
    if (name == "Generated/Soft")
        return Fill([](float u, float v, int, int) {
            // Distance from the centre, scaled to reach 1 at the middle of each edge; the corners
            // are capped there and stay transparent. Halfway out, alpha is 0.5 squared, or 0.25.
            const float d = std::min(1.0f, 2 * std::hypot(u - 0.5f, v - 0.5f));
            return Color{1, 1, 1, (1 - d) * (1 - d)};
        });
    // Round UI shapes: the rim fades over one texel, so linear filtering draws a smooth edge at any size.
    if (name == "Generated/Disc")
        return Fill([](float u, float v, int, int) {
            const float d = std::hypot(u - 0.5f, v - 0.5f);
            // Multiplying by N measures the distance to the rim in texels: half a texel inside
            // gives alpha 0.5, one texel or more gives 1.
            return Color{1, 1, 1, std::clamp((0.5f - d) * N, 0.0f, 1.0f)};
        });
    if (name == "Generated/Ring")
        return Fill([](float u, float v, int, int) {
            // A disc whose middle is faint: a pad with a visible rim.
            const float d = std::hypot(u - 0.5f, v - 0.5f);
            const float disc = std::clamp((0.5f - d) * N, 0.0f, 1.0f);
            const float rim = std::clamp((d - 0.44f) * N, 0.0f, 1.0f);
            // The middle has alpha 0.35 up to a distance of 0.44, rises to 1 within one texel, and
            // the disc factor fades it out at 0.5.
            return Color{1, 1, 1, disc * (0.35f + 0.65f * rim)};
        });
    if (name == "Generated/Splat")
        return Fill([](float u, float v, int, int) {
            // A blob with a ragged rim: the radius wobbles with the angle.
            const float dx = u - 0.5f, dy = v - 0.5f;
            const float angle = std::atan2(dy, dx);
            // The radius stays between 0.24 and 0.44, so the blob never touches the picture's
            // edge. Whole multiples of the angle make the rim meet itself where atan2 jumps from
            // pi to -pi.
            const float rim = 0.34f + 0.06f * std::sin(angle * 5) + 0.04f * std::sin(angle * 11 + 1.3f);
            const float d = std::hypot(dx, dy);
            const float alpha = std::clamp((rim - d) * 40.0f, 0.0f, 1.0f);
            return Color{1, 1, 1, alpha};
        });
    return nullptr;
}

std::shared_ptr<const Image> TextureLibrary::Get(const std::string& name) {
    auto& l = L();
    // Held while the picture is made or loaded, so two threads asking for one name do not both do
    // the work.
    std::lock_guard lock(l.mutex);
    if (auto it = l.images.find(name); it != l.images.end()) return it->second;
    std::shared_ptr<const Image> image = name.rfind("Generated/", 0) == 0 ? Generate(name) : LoadBmp(name);
    if (!image) Log::Warning("No texture \"" + name + "\"; drawing plain white instead");
    // A null result is stored too, which keeps a missing name from being searched for and logged
    // again until Clear.
    l.images[name] = image;
    return image;
}

void TextureLibrary::Clear() {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    l.images.clear();
}

bool TextureLibrary::Exists(const std::string& name, const std::string& root) {
    // Makes the whole picture just to test the name, so the list of generated names lives in one
    // place.
    if (name.rfind("Generated/", 0) == 0) return Generate(name) != nullptr;
    std::error_code error;
    // With the error code argument, a file system error yields false instead of an exception.
    return std::filesystem::is_regular_file(std::filesystem::path(root) / (name + ".bmp"), error);
}

void TextureLibrary::CheckReference(ILoadContext& ctx, const std::string& field, const std::string& name) {
    const std::string root = ctx.ContentRoot();
    if (name.empty() || root.empty() || Exists(name, root)) return;
    FieldFlaw(ctx, field,
              "names no texture \"" + name + "\" (neither a generated one nor " + name +
                  ".bmp under the content root); it draws plain white");
}

} // namespace Engine::Render
