#pragma once
// Textures of UI text lines, rasterised once with the UI's font and kept while they are drawn.
#include "engine/render/gl/GpuCache.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace Engine::Render::Gl {

/// One rasterised line: white glyphs with coverage in alpha, tinted when drawn.
struct TextTexture {
    GLuint Texture = 0;
    int Width = 0;
    int Height = 0;
    long long LastUsed = 0;
};

class TextCache {
public:
    /// Frames a line may go undrawn before its texture is freed.
    static constexpr long long KEEP_FRAMES = 120;

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of one line at a pixel size; nullptr when the font is missing or the line is empty.
    const TextTexture* Line(const std::string& utf8, int pixelSize, GpuCache& gpu);
    /// Distance between baselines at a pixel size (an estimate without the font).
    int LineSkip(int pixelSize);
    /// Frees lines not drawn for KEEP_FRAMES frames; call once per frame.
    void EndFrame();

private:
    void* FontAt(int pixelSize);

    std::unordered_map<std::string, TextTexture> _lines;
    std::unordered_map<int, void*> _fonts;
    long long _frame = 0;
    bool _failed = false;
    bool _initialised = false;
};

} // namespace Engine::Render::Gl
