#pragma once
// Text measurement for the UI model: one TrueType font (DejaVu Sans by default) read through the
// platform's font library, opened lazily per pixel size. No window or GL context is needed. When the
// font cannot be opened, text is measured with a fixed advance per character and one warning is logged.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Font {
public:
    /// The font used unless SetFontPath chose another.
    static constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Advance of one character, as a fraction of the size, when measuring without the font.
    static constexpr float FALLBACK_ADVANCE = 0.6f;

    /// Width in pixels of one line of UTF-8 text at `sizePx` pixels.
    static float MeasureWidth(std::string_view utf8, float sizePx);
    /// Distance between two baselines at `sizePx` pixels.
    static float LineHeight(float sizePx);
    /// Breaks text into lines at most `maxWidthPx` wide: at each '\n', between words (runs of spaces
    /// between two lines are dropped), and inside a word that is wider than a line on its own.
    static std::vector<std::string> Wrap(std::string_view utf8, float sizePx, float maxWidthPx);
    /// Splits at '\n' only.
    static std::vector<std::string> SplitLines(std::string_view utf8);

    /// Switches the font file; the next measurement opens it.
    static void SetFontPath(std::string path);
    static const std::string& FontPath();
    /// Whether the fixed-advance estimate is in use because the font could not be opened.
    static bool UsingFallback();
    /// Closes every opened size and lets go of the font library (the next measurement reopens both).
    /// Application::Shutdown calls it.
    static void CloseAll();
};

/// Number of code points in a UTF-8 text (a malformed byte counts as one).
std::size_t Utf8Length(std::string_view utf8);
/// Byte offset of code point `index` (the text's size when past its end).
std::size_t Utf8Offset(std::string_view utf8, std::size_t index);

} // namespace Engine::UI
