/*
 * Renders lines of text to textures through SDL_ttf and keeps them by size and content. Line
 * answers from the cache when it can; otherwise FontAt starts the library and opens the font on
 * demand, and the pixels go to GpuCache::Upload. Each hit stamps the line with the current frame,
 * and EndFrame advances that counter and frees lines left unused too long.
 */
#include "engine/render/gl/TextCache.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace Engine::Render::Gl {

// Fonts must be closed before TTF_Quit shuts the library down.
TextCache::~TextCache() {
    for (auto& [key, line] : _lines) glDeleteTextures(1, &line.Texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(static_cast<TTF_Font*>(font));
    if (_initialised) TTF_Quit();
}

// The first failure is remembered for all sizes, so the warning is logged once and not for every
// line drawn.
void* TextCache::FontAt(int pixelSize) {
    if (_failed) return nullptr;
    if (!_initialised) {
        if (TTF_Init() != 0) {
            Log::Warning(std::string("No text: the font library does not start: ") + TTF_GetError());
            _failed = true;
            return nullptr;
        }
        _initialised = true;
    }
    if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(UI::Font::FontPath().c_str(), pixelSize);
    if (!font) {
        Log::Warning("No text: the font \"" + UI::Font::FontPath() + "\" does not open: " + TTF_GetError());
        _failed = true;
        return nullptr;
    }
    _fonts.emplace(pixelSize, font);
    return font;
}

int TextCache::LineSkip(int pixelSize) {
    if (auto* font = static_cast<TTF_Font*>(FontAt(pixelSize))) return TTF_FontLineSkip(font);
    // Truncated to whole pixels: size 20 gives 24.
    return static_cast<int>(pixelSize * 1.2f);
}

const TextTexture* TextCache::Line(const std::string& utf8, int pixelSize, GpuCache& gpu) {
    if (utf8.empty()) return nullptr;
    // The separator keeps size and text apart; without it, size 1 with "23" and size 12 with "3"
    // would share a key.
    const std::string key = std::to_string(pixelSize) + '\x1f' + utf8;
    if (auto it = _lines.find(key); it != _lines.end()) {
        it->second.LastUsed = _frame;
        return &it->second;
    }
    auto* font = static_cast<TTF_Font*>(FontAt(pixelSize));
    if (!font) return nullptr;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order Upload
    // passes to GL.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Surface rows may be padded up to the pitch, while the image is tightly packed, so rows are
    // copied one at a time.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    TextTexture line;
    line.Texture = gpu.Upload(image, false, false);
    line.Width = image.Width;
    line.Height = image.Height;
    line.LastUsed = _frame;
    // The pointer stays valid while other lines are added, until EndFrame erases this one.
    return &(_lines[key] = line);
}

void TextCache::EndFrame() {
    ++_frame;
    for (auto it = _lines.begin(); it != _lines.end();) {
        // A line last used in frame 10 is freed when the counter reaches 131, as 121 exceeds 120.
        if (_frame - it->second.LastUsed > KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.Texture);
            it = _lines.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine::Render::Gl
